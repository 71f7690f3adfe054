#pragma once

#include <QString>

class QWidget;

namespace editor {

// What a screen reader is told of a one-line field, as of a line edit: the editor's accessible
// text over the field's own text, caret and geometry (a factory that the first field installs),
// and the notices that go out as the text, the caret and the selection change.
void installLineBoxAccessibility();

void announceCursor(QWidget* field, qsizetype caret);
// A selection's ends as a line edit gives them, -1 for none, and the caret.
void announceSelection(QWidget* field, qsizetype start, qsizetype end, qsizetype caret);
void announceInserted(QWidget* field, qsizetype position, const QString& text);
void announceRemoved(QWidget* field, qsizetype position, const QString& text);
// A text given whole in place of `old`, the caret after it.
void announceReplaced(QWidget* field, const QString& old, const QString& text, qsizetype caret);

}  // namespace editor
