#pragma once

#include "highlighter.h"
#include "snippet_lexer.h"

#include <QColor>

class QPalette;

namespace editor {
class CodeBox;
}  // namespace editor

namespace window {

// The colour a kind of a snippet's stretches is drawn in: the text's own for running text and
// the script's names and operators, one of the palette's hues for the rest, every one of them
// at least kReadable to 1 against the code box's background and the tint of a mark.
QColor codeColour(catalogue::SpanKind kind, const QPalette& palette);

// The look of the code's colours and of the marks where a field's text landed, in a palette.
editor::Highlighter::Look codeLook(const QPalette& palette);

// Gives a code box the snippets' colours, found by the snippet lexer in what the box draws.
void colourCodeBox(editor::CodeBox& box);

}  // namespace window
