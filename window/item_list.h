#pragma once

#include "snippet_template.h"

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
};

// Builds them in the panel frame from the template's record, named for a screen reader, and
// connects Enter in the entry field to the add button.
ItemListControls buildItemList(QWidget* frame, const catalogue::SnippetTemplate& snippet);

}  // namespace window
