#pragma once

#include "item_list.h"
#include "snippet_template.h"

#include <vector>

class QAction;
class QGroupBox;
class QPushButton;
class QWidget;

namespace editor {
class CodeBox;
}  // namespace editor

namespace window {

class FieldEdit;

// One template's panel, Frame1_n, as built from its record: the controls that the window
// wires to its composition, its list and its copy.
struct Panel {
    QGroupBox* frame = nullptr;
    std::vector<FieldEdit*> fields;
    ItemListControls itemList;
    editor::CodeBox* code = nullptr;
    QPushButton* copy = nullptr;
    // Its controls in the order that Tab goes through them.
    std::vector<QWidget*> focusOrder;
};

// Builds the panel of a template in the window, hidden, with its description, captions,
// fields, demo buttons, item list, code box and copy button, each named for a screen reader.
// preview is the window's action that every code box offers in its menu.
Panel buildPanel(QWidget* window, const catalogue::SnippetTemplate& snippet, QAction* preview);

// The tab chain of the window: first, then every panel's controls, then last. Hidden panels
// drop out of it by themselves.
void chainTabOrder(QWidget* first, std::vector<Panel>& panels, QWidget* last);

}  // namespace window
