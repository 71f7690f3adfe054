#include "template_list.h"

#include "controls.h"
#include "list_accessible.h"
#include "twips.h"

#include <QAccessible>
#include <QListWidget>

namespace window {

namespace {

constexpr catalogue::Rect kListRect{120, 240, 7215, 1215};

// The template list has no current entry until the user chooses one. A list view makes its
// first entry current when it gains the focus; refusing that first step keeps the list as the
// window opened it. Once an entry is current, it stays the one highlighted entry.
class TemplateList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        // A single column: Left and Right step through it as Up and Down do.
        const bool mirrored = isRightToLeft();
        if (action == MoveLeft) {
            action = mirrored ? MoveDown : MoveUp;
        } else if (action == MoveRight) {
            action = mirrored ? MoveUp : MoveDown;
        }
        if (currentIndex().isValid() || count() == 0) {
            return QListWidget::moveCursor(action, modifiers);
        }
        // With no current entry, every key would make entry 0 current.
        switch (action) {
        case MoveNext:
            return {};
        case MoveEnd:
            return model()->index(count() - 1, 0);
        case MovePageDown:
            return lastVisible();
        default:
            return model()->index(0, 0);
        }
    }

    // Ctrl+Click and Ctrl+Space would clear the highlight of the current entry, leaving a panel
    // shown for no chosen title.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override
    {
        const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
        if (!index.isValid()) {
            return currentIndex().isValid() ? QItemSelectionModel::NoUpdate : flags;
        }
        if (flags.testAnyFlags(QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)) {
            return QItemSelectionModel::ClearAndSelect;
        }
        return flags;
    }

private:
    // The last entry whose row the list box shows whole.
    QModelIndex lastVisible() const
    {
        const int bottom = viewport()->height() - 1;
        QModelIndex index = indexAt(QPoint(0, bottom));
        if (!index.isValid()) {
            return model()->index(count() - 1, 0);
        }
        if (visualRect(index).bottom() > bottom && index.row() > 0 &&
            visualRect(model()->index(index.row() - 1, 0)).top() >= 0) {
            index = model()->index(index.row() - 1, 0);
        }
        return index;
    }
};

QAccessibleInterface* accessibleTemplateList(const QString& className, QObject* object)
{
    // The list has no class name of its own: its nearest is the one of Qt's list widget.
    if (className == QLatin1String("QListWidget")) {
        if (auto* list = dynamic_cast<TemplateList*>(object)) {
            return new ListAccessible(list);
        }
    }
    return nullptr;
}

}  // namespace

QListWidget* makeTemplateList(QWidget* parent, const std::vector<std::string_view>& titles)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleTemplateList);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    QListWidget* list = withClassFont(new TemplateList(parent));
    list->setObjectName(QStringLiteral("List1"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setGeometry(toPixels(kListRect));
    list->setAccessibleName(QStringLiteral("テンプレートの一覧"));
    for (std::string_view title : titles) {
        list->addItem(qs(title));
    }
    return list;
}

}  // namespace window
