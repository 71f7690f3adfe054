#include "item_list.h"

#include "controls.h"
#include "field_check.h"
#include "field_edit.h"
#include "look.h"
#include "twips.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSize>

namespace window {

namespace {

// An item list of a list template. When it gets the focus with nothing selected, the view
// puts its focus frame on an entry without selecting it; the first arrow key selects that
// entry instead of stepping past it, so that the delete button can remove it.
class ItemList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down || event->key() == Qt::Key_Left ||
                           event->key() == Qt::Key_Right;
        const QModelIndex current = currentIndex();
        if (arrow && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && current.isValid() &&
            !selectionModel()->isSelected(current)) {
            selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
            event->accept();
            return;
        }
        QListWidget::keyPressEvent(event);
    }
};

}  // namespace

ItemListControls buildItemList(QWidget* frame, const catalogue::SnippetTemplate& snippet)
{
    const catalogue::ItemListPanel& record = *snippet.itemList;
    ItemListControls controls;
    controls.entry = makeField(frame, record.entryName, record.startText, record.entryRect);
    // Warned while it is typed, and once added, as long as it stands in the snippet.
    controls.lands = catalogue::entryLanding(snippet);
    controls.entry->setLanding(controls.lands);
    controls.add = makeButton(frame, objectNameFor(record.add.name), record.add.caption, record.add.rect);
    controls.items = withClassFont(new ItemList(frame));
    controls.items->setObjectName(objectNameFor(record.listName));
    controls.items->setSelectionMode(QAbstractItemView::SingleSelection);
    // Long lists stay quick to lay out when every row has the same height.
    controls.items->setUniformItemSizes(true);
    controls.items->setGeometry(toPixels(record.listRect));
    // A marked entry's row as high as the others: the sign no taller than the text.
    const int sign = warning::listSignSize(controls.items->fontMetrics().height());
    controls.items->setIconSize(QSize(sign, sign));
    controls.remove = makeButton(frame, objectNameFor(record.remove.name), record.remove.caption, record.remove.rect);
    const QString title = qs(snippet.title);
    controls.entry->setAccessibleName(QStringLiteral("%1：追加する項目").arg(title));
    controls.add->setAccessibleName(QStringLiteral("%1：%2").arg(title, controls.add->text()));
    controls.items->setAccessibleName(QStringLiteral("%1：項目の一覧").arg(title));
    // Neither has a caption on the panel: what they are for is said by the buttons beside them.
    controls.entry->setAccessibleDescription(
        QStringLiteral("Enterキーか「%1」で一覧に加えます。").arg(controls.add->text()));
    controls.items->setAccessibleDescription(
        QStringLiteral("選んだ項目は「%1」で一覧から除きます。").arg(controls.remove->text()));
    controls.remove->setAccessibleName(QStringLiteral("%1：選んだ項目を%2").arg(title, controls.remove->text()));
    // Enter in the entry field (Return or the keypad's Enter) presses the add button.
    QObject::connect(controls.entry, &QLineEdit::returnPressed, controls.add, &QPushButton::click);
    return controls;
}

void appendEntry(const ItemListControls& list, const QString& text)
{
    auto* item = new QListWidgetItem(text);
    if (const QString words = FieldEdit::warningFor(text, list.lands); !words.isEmpty()) {
        item->setData(Qt::DecorationRole, warning::sign(list.items->style()));
        item->setData(Qt::ToolTipRole, words);
        item->setData(Qt::AccessibleDescriptionRole, words);
    }
    list.items->addItem(item);
}

}  // namespace window
