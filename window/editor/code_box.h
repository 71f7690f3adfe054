#pragma once

#include "code_text.h"

#include <QBasicTimer>
#include <QFrame>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <unordered_map>
#include <vector>

class QMenu;
class QScrollBar;

namespace editor {

class AdvanceTable;

// The editable box that shows a template's code. It holds the text exactly as it was given
// or typed (see CodeText) and draws only what meets the viewport: a long line is cut into
// chunks of characters whose places come from the face's advances, and only the chunks in
// view are laid out. A snippet of a megabyte on one line stays as quick as a short one.
//
// The area the text is drawn in and the two bars are made when the box is first shown or
// measured, or when they are asked for: most boxes sit in hidden panels, and a box that is
// never shown costs no child widgets. Laid out, they stand as in a scroll area of Qt's own with
// both bars always on.
class CodeBox : public QFrame {
    Q_OBJECT
public:
    explicit CodeBox(QWidget* parent = nullptr);
    ~CodeBox() override;

    // The area the text is drawn in, and the bars; each call makes them if they are not there.
    QWidget* viewport() const;
    QScrollBar* horizontalScrollBar() const;
    QScrollBar* verticalScrollBar() const;
    // A snippet line is shown as it will stand in the page: no wrapping, both bars always on.
    Qt::ScrollBarPolicy horizontalScrollBarPolicy() const { return Qt::ScrollBarAlwaysOn; }
    Qt::ScrollBarPolicy verticalScrollBarPolicy() const { return Qt::ScrollBarAlwaysOn; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    void setCode(const QString& code);
    QString code() const { return text_.text(); }

    // For the accessibility interface: the caret, the selection and where characters stand.
    const CodeText& model() const;
    qsizetype caret() const { return caret_; }
    qsizetype anchor() const { return anchor_; }
    void select(qsizetype anchor, qsizetype caret);
    void replaceRange(qsizetype position, qsizetype length, const QString& text);
    QRect characterRect(qsizetype position) const;  // in the box's own coordinates
    qsizetype positionAt(QPoint point) const;       // likewise
    void ensureVisible(qsizetype position);

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void textChanged();

protected:
    bool event(QEvent* event) override;
    // Painting, resizing, the pointer, the wheel, drags and menus of the viewport come to these
    // handlers, in the viewport's coordinates.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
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

private:
    class View;
    class Bar;

    void makeParts() const;
    void layOutParts();
    bool viewEvent(QEvent* event);
    void updateView();
    // Where a line's chunks begin (in the line) and stand (in pixels from the line's start).
    struct LineGeometry {
        std::vector<qsizetype> starts;
        std::vector<qreal> xs;
        qreal width = 0;
    };
    struct Chunk {
        qsizetype start = 0;  // in the text
        qsizetype length = 0;
        qreal x = 0;  // from the line's start
    };
    enum class Unit { Character, Word, Line };

    void newCodeIn(const QString& old, const QString& code);
    void fontChanged();
    void ensureMeasured() const;
    qreal measure(int line, LineGeometry* geometry) const;
    const LineGeometry& lineGeometry(int line) const;
    Chunk chunk(int line, int index) const;
    int chunkAt(int line, qsizetype position) const;
    int chunkAtX(int line, qreal x) const;
    QTextLayout* layoutFor(int line, int index) const;
    void updateWidths();
    void updateScrollBars();
    int visibleLines() const;
    int topLine() const;
    qreal lineY(int line) const;  // in the viewport
    qreal lineX() const;          // likewise, the lines' common start
    qreal xOf(qsizetype position) const;
    qsizetype positionAtX(int line, qreal x) const;
    qsizetype positionAtViewport(QPointF point) const;

    void edit(qsizetype position, qsizetype length, const QString& text, bool merge);
    void insertTyped(const QString& text);
    void deleteSelection();
    void moveTo(qsizetype position, bool keepAnchor, bool keepX = false);
    // Caret and anchor in one step, so that a change of either is seen as one.
    void moveTo(qsizetype anchor, qsizetype caret);
    void moveLines(int lines, bool keepAnchor);
    void selectUnits(qsizetype from, qsizetype to);
    void changed(qsizetype position, qsizetype removed, const QString& removedText, const QString& inserted);
    void caretMoved();
    void ensureCaretVisible();
    void copy() const;
    void cut();
    void paste(bool selection = false);
    void undo();
    void redo();
    // The text has taken an undo or redo step: caret, measures and listeners follow it. The
    // texts are copies: the history entry they come from may change meanwhile.
    void showHistoryStep(qsizetype position, QString removed, QString inserted);
    void selectAll();
    void restartBlink();
    QString selectedText() const;
    std::pair<qsizetype, qsizetype> selection() const;
    QMenu* createContextMenu();

    mutable View* view_ = nullptr;
    mutable Bar* hbar_ = nullptr;
    mutable Bar* vbar_ = nullptr;
    QRect corner_;  // painted by the box when both bars show
    bool layingOut_ = false;

    CodeText text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    qreal wantedX_ = -1;  // the column that up and down keep, in pixels
    // The face's advances, the line height and every line's width are found when they are
    // first needed (shown, painted, asked where a character stands, edited), not when the text
    // comes in: most boxes sit in hidden panels and many are never shown at all.
    mutable bool measured_ = false;
    mutable std::shared_ptr<AdvanceTable> advances_;
    mutable qreal lineHeight_ = 1;
    mutable qreal maxWidth_ = 0;
    mutable std::vector<qreal> widths_;  // of every line
    mutable std::unordered_map<int, LineGeometry> geometries_;
    mutable std::unordered_map<quint64, std::unique_ptr<QTextLayout>> layouts_;

    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;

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
    Unit unit_ = Unit::Character;
    std::pair<qsizetype, qsizetype> unitAnchor_{0, 0};
};

}  // namespace editor
