#pragma once

#include <QString>

#include <vector>

namespace editor {

// The text of a code box, held exactly as it was given or typed: every line break stays the
// one it was (CR LF, a lone LF, a lone CR, U+2028 or U+2029). Lines are found through a table
// of line starts, so that an edit in one long line touches no other line. It needs no display.
class CodeText {
public:
    // One change, as undo and redo replay it: `removed` stood at `position` before, `inserted`
    // stands there after.
    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };

    CodeText();

    // A new text: the undo history starts again.
    void setText(const QString& text);
    // The same, for a text that agrees with the one held in its first `prefix` and last `suffix`
    // characters: only the lines between are looked for again.
    void setText(const QString& text, qsizetype prefix, qsizetype suffix);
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
    qsizetype nextWordStart(qsizetype position) const;
    qsizetype previousWordStart(qsizetype position) const;
    // The word around a position (or the gap between words), as a double click selects it.
    std::pair<qsizetype, qsizetype> wordAt(qsizetype position) const;
    bool isCaretStop(qsizetype position) const;

    // Replaces `length` characters at `position`; `merge` joins it to the previous edit for
    // undo when both are typing (or both deleting) at the same place.
    void replace(qsizetype position, qsizetype length, const QString& inserted, bool merge = false);

    // A caret move or a click ends the typing that one undo takes back.
    void endMerge() { mergeable_ = false; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < history_.size(); }
    // The edit undone or redone, for the caret; nothing when there was none.
    const Edit* undo();
    const Edit* redo();

private:
    void apply(qsizetype position, qsizetype length, const QString& inserted);
    // Line starts again for the old lines first to last, which changed by delta characters.
    void findLines(int first, int last, qsizetype delta);
    qsizetype breakLength(int line) const;

    QString text_;
    std::vector<qsizetype> starts_;  // the first is always 0
    std::vector<Edit> history_;
    std::size_t done_ = 0;  // edits of the history in force
    bool mergeable_ = false;
};

}  // namespace editor
