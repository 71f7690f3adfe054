#pragma once

#include "snippet_template.h"

#include <QListView>

class QPushButton;
class QString;
class QWidget;

namespace window {

class EntryModel;
class FieldEdit;

// An item list of a list template: a view over its entries (EntryModel), one current at most.
// When it gets the focus with nothing selected, the view puts its focus frame on an entry
// without selecting it; the first arrow key selects that entry instead of stepping past it, so
// that the delete button can remove it.
class ItemList final : public QListView {
    Q_OBJECT
public:
    ItemList(catalogue::Landing lands, QWidget* parent);

    EntryModel* entries() const { return entries_; }
    int count() const;
    QString entry(int row) const;
    // The selected entry's row, or -1.
    int selectedRow() const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EntryModel* entries_;
};

// The controls of a list template (7, 31, 32) under its fields: the entry field, the add
// button, the item list and the delete button. All null in a template without a list.
struct ItemListControls {
    FieldEdit* entry = nullptr;
    QPushButton* add = nullptr;
    ItemList* items = nullptr;
    QPushButton* remove = nullptr;
};

// Builds them in the panel frame from the template's record, named for a screen reader, and
// connects Enter in the entry field to the add button.
ItemListControls buildItemList(QWidget* frame, const catalogue::SnippetTemplate& snippet);

// Adds an entry at the end of the list. An entry whose text will break the snippet carries the
// warning sign, and the warning's words, as the entry field showed them, for as long as it is
// in the list.
void appendEntry(const ItemListControls& list, const QString& text);
// Removes the selected entry, if there is one; the entry that moves up into its place (or the
// new last one) becomes current, so that the next press of the button deletes on.
void removeSelectedEntry(const ItemListControls& list);

}  // namespace window
