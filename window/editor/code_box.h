#pragma once

#include "code_box_accessible.h"
#include "code_text.h"
#include "decorations.h"
#include "edit_control.h"
#include "layout_cache.h"
#include "renderer.h"
#include "scroll_frame.h"

#include <QBasicTimer>
#include <QPoint>
#include <QString>

#include <memory>
#include <vector>

class QMenu;

namespace editor {

// The editable box that shows a template's code. It holds the text exactly as it was given or
// typed (see CodeText) and draws only what meets the viewport (see LayoutCache): a snippet of a
// megabyte on one line stays as quick as a short one.
//
// The box is glue, as Qt's plain text view is: its editing control edits, its layout cache
// measures, its renderer paints, its frame scrolls (made when first needed), and the box hands
// them its events and keeps the timers, the pointer, drags and the menu.
class CodeBox : public ScrollFrame, private EditView {
    Q_OBJECT
public:
    // The space that a plain text view leaves around its text, and the pixels the lines are
    // placed after; the box keeps the same look.
    static constexpr qreal kMargin = 4;

    explicit CodeBox(QWidget* parent = nullptr);
    ~CodeBox() override;

    void setCode(const QString& code);
    QString code() const { return control_.text().text(); }

    // For the accessibility interface: the caret, the selection and where characters stand.
    const CodeText& model() const { return control_.text(); }
    qsizetype caret() const { return control_.caret(); }
    qsizetype anchor() const { return control_.anchor(); }
    void select(qsizetype anchor, qsizetype caret);
    void replaceRange(qsizetype position, qsizetype length, const QString& text);
    QRect characterRect(qsizetype position) const;  // in the box's own coordinates
    qsizetype positionAt(QPoint point) const;       // likewise
    void ensureVisible(qsizetype position);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // Colours for the text's stretches, as the highlighter finds them in what is drawn.
    void setHighlighter(std::unique_ptr<Highlighter> highlighter);
    // Off, a box with a highlighter draws exactly what a box without one draws: a switch for
    // the program, not for its user.
    void setColoursShown(bool shown);
    bool coloursShown() const { return decorations_.coloursShown(); }
    // Ranges of the text marked for the user, in the text's order; a new text or an edit takes
    // them away.
    void setMarks(std::vector<Mark> marks);
    const std::vector<Mark>& marks() const { return decorations_.marks(); }

signals:
    void textChanged();

protected:
    bool event(QEvent* event) override;
    // Painting, resizing, the pointer, drags and menus of the viewport come to these handlers,
    // in the viewport's coordinates.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
    void showEvent(QShowEvent* event) override;
    void partsMade() override;

private:
    // The view that the control asks.
    qreal caretX(qsizetype position) override;
    qsizetype positionAtX(int line, qreal x) override;
    int turnPage(int direction) override;
    void revealCaret() override { ensureVisible(control_.caret()); }

    // The face's advances, the line height and every line's width are found when they are
    // first needed (shown, painted, asked where a character stands, edited), not when the text
    // comes in: most boxes sit in hidden panels and many are never shown at all.
    void ensureMeasured() const;
    void fontChanged();
    void updateScrollBars();
    int visibleLines() const;
    // The height the lines have in the viewport, without the margins.
    qreal room() const;
    int topLine() const { return scrolledY(); }
    qreal lineY(int line) const;  // in the viewport
    // Paragraphs as a plain text view has them, ended by every line break but U+2028: the
    // first and last line of the one a line is in, and its height.
    bool breaksInParagraph(int line) const;
    int paragraphStart(int line) const;
    int paragraphEnd(int line) const;
    qreal paragraphHeight(int first) const;
    // From the top of the top line's paragraph down to the viewport's top, and to a line: a
    // plain text view's own measures, which its PageUp, PageDown and scrolling work in.
    qreal viewOffset(int top) const;
    qreal contentY(int top, int line) const;
    qreal lineX() const { return -scrolledX(); }
    qsizetype positionAtViewport(QPointF point) const;
    // Where a point of the viewport stands along its line, as the control counts.
    qreal xAtViewport(QPointF point) const { return point.x() - lineX(); }

    void remeasure(qsizetype position, qsizetype removed, qsizetype inserted, const LineSpan& lines);
    void textReplaced(qsizetype position, const QString& removed, const QString& inserted, LineSpan lines);
    void selectionChanged();
    void restartBlink();
    QMenu* createContextMenu();

    EditControl control_;
    mutable LayoutCache layouts_;
    Renderer renderer_;
    CodeBoxNotices notices_;
    Decorations decorations_;

    bool caretOn_ = false;
    QBasicTimer blink_;
    QBasicTimer autoScroll_;
    QBasicTimer tripleClick_;
    QPoint tripleClickPoint_;
    QPoint dragPoint_;
    bool selecting_ = false;
    bool dragging_ = false;     // a press in the selection, which may start a drag
    qsizetype dropCaret_ = -1;  // where a drag over the box would drop its text
    QPoint pressPoint_;
    // Where the caret stood on screen when a run of PageUp and PageDown began, which the run
    // keeps; for the caret at pagedCaret_ only.
    qreal pageY_ = 0;
    qsizetype pagedCaret_ = -1;
    bool paging_ = false;
};

}  // namespace editor
