#pragma once

#include "code_text.h"
#include "line_history.h"

#include <QClipboard>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QVariant>

class QInputMethodEvent;
class QKeyEvent;

namespace editor {

// What a line control tells the field that shows it.
class LineListener {
public:
    virtual ~LineListener() = default;
    // The text changed; `edited` when the user changed it, not a setText().
    virtual void textWasChanged(bool edited) = 0;
    virtual void cursorWasMoved(int from, int to) = 0;
    virtual void selectionWasChanged() = 0;
    // The caret, a conversion or the selection look different; nothing else changed.
    virtual void lookWasChanged() = 0;
    // Enter, with a text that is fine to take.
    virtual void enterWasPressed() = 0;
    // Each change of the text as it happens, before anyone hears of it: `removed` stood at
    // `position`, `inserted` stands there now; or the whole text, which was `old`.
    virtual void textWasEdited(qsizetype position, const QString& removed, const QString& inserted) = 0;
    virtual void textWasReplaced(const QString& old) = 0;
};

// A one-line field's editing, apart from any widget, as a line edit's own control edits: the
// text (kept whole, its line breaks and control characters included, shown as blanks), the
// caret and the selection, keys, input methods, undo and redo, and the clipboard. Caret stops
// and word moves follow the characters as the field shows them, so that a CR LF is two blanks
// to step over, as in a line edit.
class LineControl {
public:
    explicit LineControl(LineListener* listener);

    const CodeText& model() const { return text_; }
    const QString& text() const { return text_.text(); }
    qsizetype size() const { return text_.size(); }

    // A new text from outside: the caret goes to its end, the undo history starts again.
    void setText(const QString& text);
    void clear();

    qsizetype cursor() const { return cursor_; }
    bool hasSelectedText() const { return !text().isEmpty() && selectionEnd_ > selectionStart_; }
    bool allSelected() const { return !text().isEmpty() && selectionStart_ == 0 && selectionEnd_ == size(); }
    // The selection's ends, or -1 when nothing is selected, as a line edit gives them.
    qsizetype selectionStart() const { return hasSelectedText() ? selectionStart_ : -1; }
    qsizetype selectionEnd() const { return hasSelectedText() ? selectionEnd_ : -1; }
    QString selectedText() const;
    // Where a selection was started from; the caret when nothing is selected.
    qsizetype anchor() const;

    void setSelection(qsizetype start, qsizetype length);
    void setCursorPosition(qsizetype position);
    void moveCursor(qsizetype position, bool mark = false);
    void cursorForward(bool mark, int steps);
    void cursorWordForward(bool mark) { moveCursor(nextWordPosition(cursor_), mark); }
    void cursorWordBackward(bool mark) { moveCursor(previousWordPosition(cursor_), mark); }
    void home(bool mark) { moveCursor(0, mark); }
    void end(bool mark) { moveCursor(size(), mark); }
    void selectAll();
    void deselect();
    void selectWordAtPos(qsizetype position);

    void insert(const QString& text);
    void backspace();
    void del();
    // The selection, if any, as one step of the history.
    void deleteSelected();
    // The selection taken away by a drag that moved it elsewhere.
    void removeSelection();

    bool isUndoAvailable() const { return history_.canUndo(); }
    bool isRedoAvailable() const { return history_.canRedo(); }
    void undo();
    void redo();

    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);

    // Keys: the shortcuts that the field takes from the window while it has the focus, and
    // what a key does. An unused key is ignored, for the window to use.
    void processShortcutOverride(QKeyEvent* event) const;
    void processKeyEvent(QKeyEvent* event);

    void processInputMethodEvent(QInputMethodEvent* event);
    // The text side of an input method's questions: a slice of the text around the caret.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    // The conversion in progress is given up, as when the field is clicked outside it.
    void commitPreedit();
    bool composeMode() const { return !preedit_.isEmpty(); }
    const QString& preedit() const { return preedit_; }
    // Where the caret stands within the conversion.
    int preeditCursor() const { return preeditCursor_; }
    bool hidesCursor() const { return hideCursor_; }
    const QList<QTextLayout::FormatRange>& preeditFormats() const { return preeditFormats_; }

    // The caret's stops and the word moves, as the field shows the text.
    qsizetype nextCursorPosition(qsizetype position) const;
    qsizetype previousCursorPosition(qsizetype position) const;
    qsizetype nextWordPosition(qsizetype position) const;
    qsizetype previousWordPosition(qsizetype position) const;

private:
    // An undo, or a redo when `forward`, with the caret and selection it brings back.
    void stepHistory(bool forward);
    LineHistory::Place place() const { return {cursor_, selectionStart_, selectionEnd_}; }
    void replaceText(qsizetype position, qsizetype length, const QString& inserted);
    void internalSetText(const QString& text, bool edited);
    void internalInsert(const QString& text);
    void internalDelete(bool backspace);
    void removeSelectedText();
    void internalDeselect();
    void separate() { history_.separate(); }
    bool finishChange(bool edited = true);
    void emitCursorPositionChanged();
    // The slice of the text that an input method sees.
    std::pair<qsizetype, qsizetype> surrounding() const;

    LineListener* listener_;
    CodeText text_{CodeText::Lines::One};
    LineHistory history_;
    qsizetype cursor_ = 0;
    qsizetype selectionStart_ = 0;
    qsizetype selectionEnd_ = 0;
    qsizetype lastCursor_ = -1;  // what listeners last heard of
    bool textDirty_ = false;
    bool selectionDirty_ = false;

    QString preedit_;
    int preeditCursor_ = 0;
    bool hideCursor_ = false;
    QList<QTextLayout::FormatRange> preeditFormats_;
};

}  // namespace editor
