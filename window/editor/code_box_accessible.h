#pragma once

#include <QString>

class QWidget;

namespace editor {

// What a screen reader is told of a code box, and what it can ask and do there: the box's
// accessible interface, made by a factory that the first box installs, and the notices that
// the box sends as its text, caret and selection change.
void installCodeBoxAccessibility();

// A text given whole, in place of `old`.
void tellNewText(QWidget* box, const QString& old, const QString& text);
// An edit: `removed` stood at `position`, `inserted` stands there now.
void tellTextReplaced(QWidget* box, qsizetype position, const QString& removed, const QString& inserted);
void tellSelection(QWidget* box, qsizetype caret, qsizetype anchor);

}  // namespace editor
