#pragma once

#include "compose.h"
#include "decorations.h"

#include <vector>

class QWidget;

namespace window {

struct Panel;

// Whose text the code box marks: a field of the panel, by its index among its record's fields,
// or the entry field of its item list, whose texts are the entries.
struct MarkedText {
    int field = -1;
    bool entries = false;

    bool any() const { return field >= 0 || entries; }
};

// The panel's text that has the keyboard, if any; none in a template that is never composed.
MarkedText markedText(const Panel& panel, const catalogue::SnippetTemplate& snippet, const QWidget* focus);

// Where the texts went at a composition, as the composer said.
struct Places {
    std::vector<catalogue::Place> fields;
    std::vector<catalogue::Place> entries;
};

// The marks of one text's places, in the code's order: a field may stand in several, the entry
// field's text is every entry.
std::vector<editor::Mark> marksOf(const Places& places, MarkedText text);

}  // namespace window
