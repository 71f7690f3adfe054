#include "item_list.h"

#include "controls.h"
#include "entry_model.h"
#include "field_check.h"
#include "field_edit.h"
#include "look.h"
#include "twips.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QSize>

#include <algorithm>

namespace window {

ItemList::ItemList(catalogue::Landing lands, QWidget* parent) : QListView(parent), entries_(new EntryModel(lands, this))
{
    setModel(entries_);
}

int ItemList::count() const
{
    return entries_->rowCount();
}

QString ItemList::entry(int row) const
{
    return entries_->entry(row);
}

int ItemList::selectedRow() const
{
    const QModelIndexList selected = selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.front().row();
}

void ItemList::setCurrentRow(int row)
{
    // As a list widget makes a row current: selected alone.
    selectionModel()->setCurrentIndex(entries_->index(row, 0), QItemSelectionModel::ClearAndSelect);
}

void ItemList::keyPressEvent(QKeyEvent* event)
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
    QListView::keyPressEvent(event);
}

ItemListControls buildItemList(QWidget* frame, const catalogue::SnippetTemplate& snippet)
{
    const catalogue::ItemListPanel& record = *snippet.itemList;
    ItemListControls controls;
    controls.entry = makeField(frame, record.entryName, record.startText, record.entryRect);
    // Warned while it is typed, and once added, as long as it stands in the snippet.
    const catalogue::Landing lands = catalogue::entryLanding(snippet);
    controls.entry->setLanding(lands);
    controls.add = makeButton(frame, objectNameFor(record.add.name), record.add.caption, record.add.rect);
    controls.items = withClassFont(new ItemList(lands, frame));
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
    QObject::connect(controls.entry, &FieldEdit::returnPressed, controls.add, &QPushButton::click);
    return controls;
}

void appendEntry(const ItemListControls& list, const QString& text)
{
    list.items->entries()->append(text);
}

void removeSelectedEntry(const ItemListControls& list)
{
    ItemList* items = list.items;
    const int row = items->selectedRow();
    if (row < 0) {
        return;
    }
    items->entries()->removeRow(row);
    if (items->count() > 0) {
        items->setCurrentRow(std::min(row, items->count() - 1));
    }
}

}  // namespace window
