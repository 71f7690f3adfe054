#pragma once

#include "snippet_template.h"

class QString;

class QListWidget;
class QPushButton;
class QWidget;

namespace window {

class FieldEdit;

// The controls of a list template (7, 31, 32) under its fields: the entry field, the add
// button, the item list and the delete button. All null in a template without a list.
struct ItemListControls {
    FieldEdit* entry = nullptr;
    QPushButton* add = nullptr;
    QListWidget* items = nullptr;
    QPushButton* remove = nullptr;
    // Where an entry lands in the snippet.
    catalogue::Landing lands = catalogue::Landing::None;
};

// Builds them in the panel frame from the template's record, named for a screen reader, and
// connects Enter in the entry field to the add button.
ItemListControls buildItemList(QWidget* frame, const catalogue::SnippetTemplate& snippet);

// Adds an entry at the end of the list. An entry whose text will break the snippet carries the
// warning sign (its decoration) and the warning's words (its tooltip and accessible
// description), as the entry field showed them, for as long as it is in the list.
void appendEntry(const ItemListControls& list, const QString& text);

}  // namespace window
