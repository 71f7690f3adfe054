#include "code_box.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

// The code box under the pointer: clicks, selecting by dragging, dragging text out and
// dropping text in, and the timers that go with them.
namespace editor {

void CodeBox::mousePressEvent(QMouseEvent* e)
{
    const QPointF point = e->position();
    if (e->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        control_.pasteSelectionAt(positionAtViewport(point));
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    if (tripleClick_.isActive() &&
        (point.toPoint() - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        // The paragraph with its line break, as a third click selects it.
        tripleClick_.stop();
        control_.selectParagraph();
    } else {
        const qsizetype at = positionAtViewport(point);
        const auto [from, to] = control_.selection();
        const bool extend = e->modifiers() == Qt::ShiftModifier;
        if (!extend && from < to && at >= from && at <= to) {
            // A press on the selection, its ends included, may be the start of dragging it away.
            dragging_ = true;
            pressPoint_ = point.toPoint();
            e->accept();
            return;
        }
        control_.press(at, xAtViewport(point), extend);
    }
    selecting_ = true;
    e->accept();
}

void CodeBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    control_.selectWord(positionAtViewport(e->position()));
    selecting_ = true;
    tripleClickPoint_ = e->position().toPoint();
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    e->accept();
}

void CodeBox::mouseMoveEvent(QMouseEvent* e)
{
    if (dragging_ && (e->buttons() & Qt::LeftButton) &&
        (e->position().toPoint() - pressPoint_).manhattanLength() > QApplication::startDragDistance()) {
        dragging_ = false;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setText(control_.selectedText());
        drag->setMimeData(data);
        const Qt::DropAction done = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        // A move into another widget takes the text away from here; one into this box was
        // done by its drop.
        if (done == Qt::MoveAction && drag->target() != viewport() && drag->target() != this) {
            control_.deleteSelection();
        }
        e->accept();
        return;
    }
    if (!selecting_ || !(e->buttons() & Qt::LeftButton)) {
        e->ignore();
        return;
    }
    dragPoint_ = e->position().toPoint();
    if (viewport()->rect().contains(dragPoint_)) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start(100, this);
    }
    control_.dragTo(positionAtViewport(e->position()), xAtViewport(e->position()));
    e->accept();
}

void CodeBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (dragging_ && e->button() == Qt::LeftButton) {
        // Pressed and let go in the selection without a drag: a plain click.
        dragging_ = false;
        control_.release(positionAtViewport(e->position()));
    }
    if (e->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        if (autoScroll_.isActive()) {
            // The view scrolled toward the pointer; the caret comes into it again.
            autoScroll_.stop();
            revealCaret();
        }
        if (QGuiApplication::clipboard()->supportsSelection()) {
            control_.copy(QClipboard::Selection);
        }
    }
    e->accept();
}

void CodeBox::timerEvent(QTimerEvent* e)
{
    if (e->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        viewport()->update(characterRect(control_.caret()).translated(-viewport()->pos()).adjusted(-2, 0, 2, 0));
    } else if (e->timerId() == autoScroll_.timerId()) {
        // A drag beyond the viewport scrolls toward the pointer and selects on as it goes.
        const QRect r = viewport()->rect();
        if (dragPoint_.y() < r.top()) {
            verticalScrollBar()->setValue(topLine() - 1);
        } else if (dragPoint_.y() > r.bottom()) {
            verticalScrollBar()->setValue(topLine() + 1);
        }
        QScrollBar* h = horizontalScrollBar();
        if (dragPoint_.x() < r.left()) {
            h->setValue(h->value() - h->singleStep());
        } else if (dragPoint_.x() > r.right()) {
            h->setValue(h->value() + h->singleStep());
        }
        const QPoint inside(std::clamp(dragPoint_.x(), r.left(), r.right()),
                            std::clamp(dragPoint_.y(), r.top(), r.bottom()));
        control_.dragTo(positionAtViewport(inside), xAtViewport(inside));
    } else if (e->timerId() == tripleClick_.timerId()) {
        tripleClick_.stop();
    } else {
        ScrollFrame::timerEvent(e);
    }
}

void CodeBox::dragEnterEvent(QDragEnterEvent* e)
{
    if (e->mimeData()->hasText()) {
        e->acceptProposedAction();
    } else {
        e->ignore();
    }
}

void CodeBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    dropCaret_ = positionAtViewport(e->position());
    updateView();
    e->acceptProposedAction();
}

void CodeBox::dragLeaveEvent(QDragLeaveEvent* e)
{
    dropCaret_ = -1;
    updateView();
    e->accept();
}

void CodeBox::dropEvent(QDropEvent* e)
{
    dropCaret_ = -1;
    updateView();
    if (!e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    const bool ownMove = (e->source() == this || e->source() == viewport()) && e->proposedAction() == Qt::MoveAction;
    control_.drop(positionAtViewport(e->position()), e->mimeData()->text(), ownMove);
    e->setDropAction(ownMove ? Qt::MoveAction : e->proposedAction());
    e->accept();
}

}  // namespace editor
