#pragma once

#include "layout_cache.h"
#include "line_control.h"
#include "renderer.h"

#include <QBasicTimer>
#include <QMargins>
#include <QPoint>
#include <QString>
#include <QWidget>

class QMenu;
class QStyleOptionFrame;

namespace editor {

// A one-line text field that looks, reads and edits as Qt's line edit, built from the editor's
// parts: its line control edits (as a line edit's own control does), the layout cache lays out
// only the chunks in view, the renderer paints them. A field that holds a megabyte costs, at a
// key or a paint, what is shown of it; a field in a hidden panel lays out nothing at all.
//
// Its interface is the line edit's, as far as a field uses it; its signals are the line edit's.
class LineBox : public QWidget, private LineListener {
    Q_OBJECT
public:
    explicit LineBox(QWidget* parent = nullptr);
    ~LineBox() override;

    QString text() const { return control_.text(); }
    void setText(const QString& text);
    void clear();
    void insert(const QString& text);

    int cursorPosition() const { return static_cast<int>(control_.cursor()); }
    void setCursorPosition(int position) { control_.setCursorPosition(position); }
    int cursorPositionAt(const QPoint& point) const;
    QRect cursorRect() const;

    bool hasSelectedText() const { return control_.hasSelectedText(); }
    QString selectedText() const { return control_.selectedText(); }
    int selectionStart() const { return static_cast<int>(control_.selectionStart()); }
    int selectionEnd() const { return static_cast<int>(control_.selectionEnd()); }
    int selectionLength() const { return selectionEnd() - selectionStart(); }
    void setSelection(int start, int length);
    void selectAll() { control_.selectAll(); }
    void deselect() { control_.deselect(); }

    void cursorForward(bool mark, int steps = 1) { control_.cursorForward(mark, steps); }
    void cursorBackward(bool mark, int steps = 1) { control_.cursorForward(mark, -steps); }
    void cursorWordForward(bool mark) { control_.cursorWordForward(mark); }
    void cursorWordBackward(bool mark) { control_.cursorWordBackward(mark); }
    void home(bool mark) { control_.home(mark); }
    void end(bool mark) { control_.end(mark); }
    void backspace() { control_.backspace(); }
    void del() { control_.del(); }

    bool isUndoAvailable() const { return control_.isUndoAvailable(); }
    bool isRedoAvailable() const { return control_.isRedoAvailable(); }
    void undo();
    void redo();
    void cut();
    void copy() const { control_.copy(); }
    void paste() { control_.paste(); }

    QMargins textMargins() const { return textMargins_; }
    void setTextMargins(const QMargins& margins);

    QMenu* createStandardContextMenu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // For a screen reader: the caret's other end, where a character stands (a caret-wide box at
    // the end) and which position a point is nearest, in the field's own coordinates.
    qsizetype anchor() const { return control_.anchor(); }
    QRect characterRect(qsizetype position) const;
    qsizetype positionAt(QPoint point) const { return xToPos(point.x()); }
    // Selects from `anchor` to `caret`, or only places the caret where they are the same.
    void select(qsizetype anchor, qsizetype caret);

signals:
    void textChanged(const QString& text);
    void textEdited(const QString& text);
    void cursorPositionChanged(int from, int to);
    void selectionChanged();
    void returnPressed();
    void editingFinished();

protected:
    void initStyleOption(QStyleOptionFrame* option) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the control tells.
    void textWasChanged(bool edited) override;
    void cursorWasMoved(int from, int to) override;
    void selectionWasChanged() override;
    void lookWasChanged() override { update(); }
    void enterWasPressed() override;
    void textWasEdited(qsizetype position, const QString& removed, const QString& inserted) override;
    void textWasReplaced(const QString& old) override;

    // Where the text stands: the contents within the frame and the text margins; the line
    // within them, as high as the face and centred; how far the line is scrolled.
    QRect contentsArea() const;
    QRect lineRect() const;
    void ensureMeasured() const;
    // Scrolls as a line edit does when it paints, so that the caret stays in view.
    void updateScroll() const;
    qreal caretX() const;     // in the line, with the conversion
    qreal textWidth() const;  // likewise
    // The line's top in the field, as a line edit places its baseline.
    int lineTop() const;
    int xToPos(int x) const;
    QRect caretRectangle() const;

    void setCursorVisible(bool visible);
    void restartBlink();
    void stopBlink();
    void updateCaret();
    bool blinkCursorWhenSelected() const;
    // A selection clears when the window comes back unless the field has the focus.
    void windowActivated();

    LineControl control_;
    mutable LayoutCache layouts_;
    Renderer renderer_;
    QMargins textMargins_;
    mutable int hscroll_ = 0;
    bool cursorVisible_ = false;
    bool blinkOn_ = false;
    bool edited_ = false;
    bool clickCausedFocus_ = false;
    QBasicTimer blink_;
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    QPoint pressPoint_;
};

}  // namespace editor
