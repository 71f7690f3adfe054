#pragma once

#include <QStringView>

namespace editor {

// The pieces of a text that a screen reader asks for: a character (a grapheme cluster, so a
// CR LF or a letter with its marks is one), a word, a sentence, a line, a paragraph, or the
// whole text.
enum class TextUnit { Character, Word, Sentence, Line, Paragraph, Whole };

// A stretch [start, end) of the text, in UTF-16 units; {-1, -1} when there is none.
struct TextRange {
    qsizetype start = -1;
    qsizetype end = -1;

    bool isNull() const { return start < 0; }
    friend bool operator==(const TextRange&, const TextRange&) = default;
};

// Every line break is kept as it stands: a CR LF, a lone LF, a lone CR, U+2028 and U+2029 each
// end a line, and a CR LF counts once. A paragraph ends at the same breaks except U+2028, the
// line separator within a paragraph. A line or a paragraph holds its own break.
//
// A word runs from where a word starts (or a line starts) to where the next one starts: it
// holds the spaces, marks and the line break that follow it, as screen readers expect of a
// word. A sentence runs from its start to the next one's, and never over a line break.
// Japanese text without spaces has no word starts of its own (the language has no spaces to
// find them by), so a run of it is one word, as a word move in Qt's own text controls takes it.
//
// The piece at an offset is the one that holds the character there. At the end of the text
// the character is none, the word and the sentence are the last ones, and the line is the last
// line, which is empty when the text ends with a line break. The piece before is the one that
// ends where the piece at the offset starts, the piece after the one that starts where it ends.
// Offsets below 0 or beyond the end, and an empty text, have no pieces.
//
// Each answer costs what the piece costs plus a bounded look around it: a long line is read
// only as far as the piece reaches, never to its ends.
TextRange unitAt(QStringView text, qsizetype offset, TextUnit unit);
TextRange unitBefore(QStringView text, qsizetype offset, TextUnit unit);
TextRange unitAfter(QStringView text, qsizetype offset, TextUnit unit);

}  // namespace editor
