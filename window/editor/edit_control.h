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
    // Whole lines in view, what PageUp and PageDown move by.
    virtual int pageLines() = 0;
    // PageUp and PageDown move the view before the caret.
    virtual void scrollByLines(int lines) = 0;
    // Brings the caret into view, after a key or an edit.
    virtual void revealCaret() = 0;
};

// A new text told as one replacement of the old: what the two share at either end stays.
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
    // How a press, a double click or a triple click selects as the pointer moves on.
    enum class Unit { Character, Word, Line };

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

    // The pointer: a press selects from a position by a unit, and the selection follows it.
    void startSelection(qsizetype position, Unit unit, bool extend = false);
    void extendSelection(qsizetype position);

    // Text dropped at a position; a move within the box takes it from its place first. False
    // when the drop lands in the text it moves.
    bool drop(qsizetype position, const QString& text, bool moveOwn);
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
    void edit(qsizetype position, qsizetype length, const QString& text, bool merge, qsizetype caret = -1);
    // Takes back (or makes again) one edit of the history.
    void replay(qsizetype position, const QString& removed, const QString& inserted);
    void insertTyped(const QString& text);
    // A delete key: the selection if there is one, else the characters from `from` to `to`.
    void deleteOr(qsizetype from, qsizetype to, bool merge);
    void moveTo(qsizetype position, bool keepAnchor, bool keepX = false);
    void moveLines(int lines, bool keepAnchor);
    // Caret and anchor, where the caret may stand; listeners hear of it from announceSelection().
    void place(qsizetype anchor, qsizetype caret);
    qsizetype caretStopAt(qsizetype position) const;
    void announceSelection();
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
    Unit unit_ = Unit::Character;
    std::pair<qsizetype, qsizetype> unitAnchor_{0, 0};

    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;
};

}  // namespace editor
