#pragma once

#include <QString>

#include <vector>

namespace editor {

// The lines that a change of the text touched: the old lines first to lastOld are the new
// lines first to lastNew; the lines before stay, the lines after only moved.
struct LineSpan {
    int first = 0;
    int lastOld = 0;
    int lastNew = 0;
};

// The text of a code box, held exactly as it was given or typed: every line break stays the
// one it was (CR LF, a lone LF, a lone CR, U+2028 or U+2029). Lines are found through a table
// of line starts, so that an edit in one long line touches no other line. It needs no display.
class CodeText {
public:
    // A one-line field's text is a single line whatever it holds: its breaks are characters of
    // that line, as a line edit keeps them.
    enum class Lines { Many, One };

    explicit CodeText(Lines lines = Lines::Many);
    bool isOneLine() const { return lines_ == Lines::One; }

    void setText(const QString& text);
    // The same, for a text that agrees with the one held in its first `prefix` and last `suffix`
    // characters: only the lines between are looked for again.
    LineSpan setText(const QString& text, qsizetype prefix, qsizetype suffix);
    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }

    int lineCount() const { return static_cast<int>(starts_.size()); }
    qsizetype lineStart(int line) const { return starts_[static_cast<std::size_t>(line)]; }
    // Where the line's own characters end, before its line break.
    qsizetype lineEnd(int line) const;
    // Where the next line starts, or the end of the text for the last line.
    qsizetype lineBreakEnd(int line) const;
    int lineAt(qsizetype position) const;
    QString lineText(int line) const;

    // The caret's stops: never inside a CR LF, a surrogate pair or before a combining mark.
    qsizetype nextPosition(qsizetype position) const;
    qsizetype previousPosition(qsizetype position) const;
    // Words as Qt's plain text view moves over them: a run of characters that are neither
    // white space nor ASCII punctuation (the underscore is a letter here), or a run of that
    // punctuation; a move forward goes over the white space after it too. Japanese without
    // spaces is one word. Where a word would end inside a character (a space or a comma with a
    // combining mark on it), it takes the whole character.
    qsizetype nextWordStart(qsizetype position) const;
    qsizetype previousWordStart(qsizetype position) const;
    // The word a double click at a position selects: the one it is in, or the one before the
    // white space it is in.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;
    // The two ends of that word, as Qt's text cursor finds them, where they may fall inside a
    // character.
    qsizetype startOfWord(qsizetype position) const;
    qsizetype endOfWord(qsizetype position) const;
    // The paragraph around a position with its break, as a triple click selects it: lines end
    // at every break, paragraphs at all but U+2028.
    std::pair<qsizetype, qsizetype> paragraphAt(qsizetype position) const;
    bool isCaretStop(qsizetype position) const;
    // The caret stop at a position, else the nearest one before or after it.
    qsizetype stopAtOrBefore(qsizetype position) const;
    qsizetype stopAtOrAfter(qsizetype position) const;

    // Replaces `length` characters at `position` (both within the text).
    LineSpan replace(qsizetype position, qsizetype length, const QString& inserted);

private:
    const char16_t* units() const { return reinterpret_cast<const char16_t*>(text_.constData()); }
    bool splitsPair(qsizetype position) const
    {
        return position > 0 && position < text_.size() && text_.at(position).isLowSurrogate() &&
               text_.at(position - 1).isHighSurrogate();
    }
    // The line break that starts at a position: 2 for CR LF, 1 for any other, else 0.
    qsizetype breakLengthAt(qsizetype position) const;
    // The start or the end of the character a position stands inside.
    qsizetype characterEdge(qsizetype position, bool after) const;
    qsizetype paragraphEnd(qsizetype position) const;
    qsizetype wordEnd(qsizetype position) const;
    qsizetype wordStartBefore(qsizetype position) const;
    // Line starts again for the old lines first to last, which changed by delta characters.
    LineSpan findLines(int first, int last, qsizetype delta);
    qsizetype breakLength(int line) const;

    QString text_;
    std::vector<qsizetype> starts_;  // the first is always 0
    Lines lines_ = Lines::Many;
};

}  // namespace editor
