#pragma once

#include "code_text.h"
#include "edit_history.h"

#include <QClipboard>
#include <QList>
#include <QObject>
#include <QString>
#include <QTextLayout>
#include <QVariant>

#include <utility>

class QInputMethodEvent;
class QKeyEvent;

namespace editor {

// What the editing control needs to know of the view that shows its text: where a character
// stands along its line and how many lines are in view. The widget answers from its layout
// cache; a test answers with a grid of its own.
class EditView {
public:
    virtual ~EditView() = default;
    // Pixels from the lines' start; up and down keep this column.
    virtual qreal caretX(qsizetype position) = 0;
    virtual qsizetype positionAtX(int line, qreal x) = 0;
    // PageUp (-1) and PageDown (1): the view turns a page and says on which line the caret
    // keeps its place on screen; its own line where it cannot move.
    virtual int turnPage(int direction) = 0;
    // Brings the caret into view, after a key or an edit.
    virtual void revealCaret() = 0;
};

// A new text told as one replacement of the old: `removed` characters at `position` are
// `inserted` ones now, on the lines in `lines`; what the two share at either end stays.
struct NewText {
    qsizetype position = 0;
    qsizetype removed = 0;
    qsizetype inserted = 0;
    LineSpan lines;
};

// The code box's editing, apart from any widget: the text, the caret and the anchor, the keys,
// input methods, undo and redo, the clipboard, and selecting by words and lines. The widget
// hands it its events; the control says what changed through its signals.
class EditControl : public QObject {
    Q_OBJECT
public:
    explicit EditControl(EditView* view = nullptr, QObject* parent = nullptr);

    const CodeText& text() const { return text_; }
    // A new text from outside: the caret goes to its start, the undo history starts again.
    NewText setText(const QString& text);

    qsizetype caret() const { return caret_; }
    qsizetype anchor() const { return anchor_; }
    std::pair<qsizetype, qsizetype> selection() const { return std::minmax(caret_, anchor_); }
    bool hasSelection() const { return caret_ != anchor_; }
    QString selectedText() const;
    // Caret and anchor together; selectionChanged() goes out only when either really moved.
    void setSelection(qsizetype anchor, qsizetype caret);
    // Whether the caret or the anchor moved since selectionChanged() last went out.
    bool selectionPending() const { return caret_ != announcedCaret_ || anchor_ != announcedAnchor_; }
    // As setSelection(), for a caret or selection that comes from outside (accessibility, an
    // input method): the typing run ends, and the caret comes into view.
    void select(qsizetype anchor, qsizetype caret);
    void moveCaret(qsizetype position, bool keepAnchor = false);

    // Keys that the control uses, which win over the window's shortcuts.
    bool handlesKey(const QKeyEvent* event) const;
    // Whether the key did something; an unused one is left to the widget.
    bool keyPress(QKeyEvent* event);

    void inputMethod(QInputMethodEvent* event);
    // The text side of an input method's questions; nothing for those about places on screen.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
    const QString& preedit() const { return preedit_; }
    int preeditCursor() const { return preeditCursor_; }
    const QList<QTextLayout::FormatRange>& preeditFormats() const { return preeditFormats_; }

    // The pointer, as in Qt's plain text view; `x` is where it stands along the line, as
    // EditView::caretX() counts. A press puts the caret at a position; with Shift the selection
    // grows to it, by words or paragraphs where a double or triple click chose one. A double
    // click selects a word, a triple click the caret's paragraph with its break, and dragging
    // on selects by the same unit.
    // The caret comes into view after a press (a triple click's included), not as the
    // selection follows the pointer.
    void press(qsizetype position, qreal x, bool extend);
    void selectWord(qsizetype position);
    void selectParagraph();
    void dragTo(qsizetype position, qreal x, bool reveal = false);
    // A release on the selection where no drag began: the caret goes there.
    void release(qsizetype position);

    // Text dropped at a position; a move within the box takes it from its place first. The
    // caret goes after the dropped text.
    void drop(qsizetype position, const QString& text, bool moveOwn);
    // A middle click: the selection clipboard's text goes in at a position.
    void pasteSelectionAt(qsizetype position);
    void replaceRange(qsizetype position, qsizetype length, const QString& text);

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    void undo();
    void redo();
    void copy(QClipboard::Mode mode = QClipboard::Clipboard) const;
    void cut();
    void paste(QClipboard::Mode mode = QClipboard::Clipboard);
    void deleteSelection();
    void selectAll();

signals:
    // The text changed: `removed` stood at `position`, `inserted` stands there now, and the
    // lines in `lines` are new. The caret already has its new place; selectionChanged()
    // follows if it moved (selectionPending()).
    void textReplaced(qsizetype position, const QString& removed, const QString& inserted, editor::LineSpan lines);
    void selectionChanged();

private:
    // Replaces `length` characters at `position`; the caret goes after the new text, or to
    // `caret` (in the new text) where that is given.
    // `undoCaret` is where undoing the edit leaves the caret, if not after what it puts back.
    void edit(qsizetype position, qsizetype length, const QString& text, EditHistory::Kind kind, qsizetype caret = -1,
              qsizetype undoCaret = -1);
    // Takes back (or makes again) one edit of the history; the caret goes after the text put
    // in, or to `caret`.
    void replay(qsizetype position, const QString& removed, const QString& inserted, qsizetype caret = -1);
    // Typed or pasted text in place of the selection.
    void insert(const QString& text, EditHistory::Kind kind);
    // A delete key: the selection if there is one, else the characters from `from` to `to`.
    void deleteOr(qsizetype from, qsizetype to, EditHistory::Kind kind);
    void moveTo(qsizetype position, bool keepAnchor, bool keepX = false);
    void moveLine(int direction, bool keepAnchor);
    void turnPage(int direction, bool keepAnchor);
    // After a key: what stays selected goes to the selection clipboard, as Qt's text views do.
    void offerSelection() const;
    // Caret and anchor, where the caret may stand; listeners hear of it from announceSelection().
    void place(qsizetype anchor, qsizetype caret);
    qsizetype caretStopAt(qsizetype position) const;
    qsizetype offTheBreak(qsizetype position) const;
    void placeAfterEdit(qsizetype position);
    void announceSelection();
    void extendByWord(qsizetype position, qreal x, bool reveal);
    void extendByParagraph(qsizetype position, bool reveal);
    // Caret and anchor for the pointer: the typing run ends.
    void pointTo(qsizetype anchor, qsizetype caret, bool reveal);
    void followEdit(qsizetype position, qsizetype removed, qsizetype inserted);
    // The slice of the caret's line that an input method sees.
    std::pair<qsizetype, qsizetype> surrounding() const;

    EditView* view_;
    CodeText text_;
    EditHistory history_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    // What listeners last heard of, so that they hear of every real change once.
    qsizetype announcedCaret_ = 0;
    qsizetype announcedAnchor_ = 0;
    qreal wantedX_ = -1;  // the column that up and down keep, in pixels
    // The word and the paragraph that a double and a triple click chose (anchor, then caret),
    // moved along by edits as a text cursor is; none where both ends meet.
    std::pair<qsizetype, qsizetype> chosenWord_{0, 0};
    std::pair<qsizetype, qsizetype> chosenParagraph_{0, 0};

    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;
};

}  // namespace editor
