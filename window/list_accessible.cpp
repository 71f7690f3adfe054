/*
 * Presents a list widget to assistive tools as a list of entries and as a table of one column. The
 * list's interface makes an entry's interface when its row is first asked for, registers it with
 * Qt and keeps the id in a slot for that row, so cell, hit-test, focus and selection lookups meet
 * in the same object. An entry stores no text or state, only the list and its row, and reads the
 * rest from the widget on each call. Since rows shift, a model change must empty the cache before
 * entries are asked for again.
 */
#include "list_accessible.h"

#include <QListWidget>
#include <QPointer>

namespace window {

namespace {

// One entry of the list, by its row.
class ListItemAccessible final : public QAccessibleInterface,
                                 public QAccessibleTableCellInterface,
                                 public QAccessibleActionInterface {
public:
    ListItemAccessible(QListWidget* list, int row) : list_(list), row_(row) {}

    // The pointer test comes first, so a destroyed list is never asked for its count. With 3
    // entries, row 2 is valid and row 3 is not.
    bool isValid() const override { return list_ != nullptr && row_ < list_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent() != nullptr ? parent()->window() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // Looked up through Qt rather than stored, and compared by address in the list's indexOfChild.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const QListWidgetItem* entry = item();
        if (entry == nullptr) {
            return {};
        }
        switch (t) {
        case QAccessible::Name:
            // Accessible text set on the entry wins over the text it displays; an empty one counts
            // as not set.
            return entry->data(Qt::AccessibleTextRole).toString().isEmpty()
                       ? entry->text()
                       : entry->data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description:
            return entry->data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        const QListWidgetItem* entry = item();
        if (entry == nullptr) {
            return {};
        }
        // The item's rectangle is relative to the viewport, which lies inside the frame and
        // scrolls, so the viewport and not the list does the mapping to the screen.
        const QRect r = list_->visualItemRect(entry);
        return QRect(list_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        const QListWidgetItem* entry = item();
        if (entry == nullptr) {
            return s;
        }
        // Seen where it meets the list's own rectangle, frame included, as Qt's entry says.
        const QRect shown(list_->mapToGlobal(QPoint(0, 0)), list_->size());
        // For a list 100 pixels high at screen row 0, covering rows 0 to 99, an entry starting at
        // 99 still counts as seen, one starting at 100 as invisible.
        if (!shown.intersects(rect())) {
            s.invisible = true;
        }
        s.selected = entry->isSelected();
        // The one difference from Qt's own entry: focused only while the list has the focus.
        s.focused = list_->currentItem() == entry && list_->hasFocus();
        if (entry->flags().testFlag(Qt::ItemIsSelectable)) {
            s.selectable = true;
            s.focusable = true;
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableCellInterface) {
            // Qt reads the returned void pointer as the type asked for. With several base classes
            // each has its own address, so the cast must come before the conversion to void.
            return static_cast<QAccessibleTableCellInterface*>(this);
        }
        if (type == QAccessible::ActionInterface) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        return nullptr;
    }

    bool isSelected() const override { return item() != nullptr && item()->isSelected(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // As a click on it: the entry becomes the current one, and stays chosen.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& name) override
    {
        if (name == toggleAction() && isValid()) {
            list_->setCurrentRow(row_);
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // Null once the list is gone or the row is past its end; callers test this before they touch
    // the list.
    QListWidgetItem* item() const { return isValid() ? list_->item(row_) : nullptr; }

    // Turns null by itself when the list is destroyed, as an entry's interface may outlive it.
    QPointer<QListWidget> list_;
    int row_;
};

}  // namespace

ListAccessible::ListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}

ListAccessible::~ListAccessible()
{
    // Deleting by id removes the interface from Qt's registry and frees it. An id of 0 marks a row
    // nobody asked for.
    for (QAccessible::Id id : items_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
}

QListWidget* ListAccessible::list() const
{
    return static_cast<QListWidget*>(widget());
}

void* ListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) {
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

int ListAccessible::childCount() const
{
    return list()->count();
}

QAccessibleInterface* ListAccessible::child(int index) const
{
    if (index < 0 || index >= childCount()) {
        return nullptr;
    }
    // Slots are added for all rows at once: with 5 entries and an empty cache, child(3) makes 5
    // slots and fills only the fourth.
    if (items_.size() < static_cast<std::size_t>(childCount())) {
        items_.resize(static_cast<std::size_t>(childCount()), 0);
    }
    QAccessible::Id& id = items_[static_cast<std::size_t>(index)];
    if (id == 0) {
        id = QAccessible::registerAccessibleInterface(new ListItemAccessible(list(), index));
    }
    return QAccessible::accessibleInterface(id);
}

int ListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (child == nullptr || child->parent() != this) {
        return -1;
    }
    // The cast drops const only because Qt's accessor is not const; nothing is changed.
    const auto* item = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    return item != nullptr ? item->rowIndex() : -1;
}

QAccessibleInterface* ListAccessible::childAt(int x, int y) const
{
    const QPoint at = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QListWidgetItem* entry = list()->itemAt(at);
    // A point beside or below the entries gives null, not the nearest entry.
    return entry != nullptr ? child(list()->row(entry)) : nullptr;
}

QAccessibleInterface* ListAccessible::focusChild() const
{
    // The current row is -1 when no entry is current.
    return list()->hasFocus() && list()->currentRow() >= 0 ? child(list()->currentRow()) : nullptr;
}

QAccessibleInterface* ListAccessible::cellAt(int row, int column) const
{
    return column == 0 ? child(row) : nullptr;
}

int ListAccessible::selectedCellCount() const
{
    return static_cast<int>(list()->selectedItems().size());
}

QList<QAccessibleInterface*> ListAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    // Rows come in the order the widget lists its selection; they are not sorted here.
    for (int row : selectedRows()) {
        cells << child(row);
    }
    return cells;
}

QList<int> ListAccessible::selectedRows() const
{
    QList<int> rows;
    for (const QListWidgetItem* entry : list()->selectedItems()) {
        rows << list()->row(entry);
    }
    return rows;
}

bool ListAccessible::isRowSelected(int row) const
{
    // A row out of range gives a null item, so it reads as not selected.
    const QListWidgetItem* entry = list()->item(row);
    return entry != nullptr && entry->isSelected();
}

bool ListAccessible::selectRow(int row)
{
    // Checked first because setting the current row to -1 would leave the list with no current
    // entry.
    if (row < 0 || row >= childCount()) {
        return false;
    }
    list()->setCurrentRow(row);
    return true;
}

bool ListAccessible::unselectRow(int)
{
    // The chosen entry stays chosen, as Ctrl+Click leaves it.
    return false;
}

void ListAccessible::modelChange(QAccessibleTableModelChangeEvent*)
{
    // Rows came or went: the entries' interfaces are made anew as they are asked for.
    for (QAccessible::Id id : items_) {
        if (id != 0) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }
    // Deleted ids must not stay in their slots: child() makes a new interface only where it finds
    // 0. Kept interfaces would be wrong too: after an insertion at the top, the entry once at row
    // 2 is at row 3, while its interface still says 2.
    items_.clear();
}

}  // namespace window
