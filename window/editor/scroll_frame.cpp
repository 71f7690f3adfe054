#include "scroll_frame.h"

#include <QContextMenuEvent>
#include <QGesture>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>

#include <cmath>

namespace editor {

// The area the content is drawn in. What happens to it is the frame's to handle; whatever the
// frame leaves is the area's own, as for any widget.
class ScrollFrame::View final : public QWidget {
public:
    explicit View(ScrollFrame* frame) : QWidget(frame), frame_(frame) {}

    // The frame is going: what its children meet while they go is theirs alone.
    void leave() { frame_ = nullptr; }

protected:
    bool event(QEvent* event) override
    {
        return (frame_ != nullptr && frame_->viewEvent(event)) || QWidget::event(event);
    }

private:
    ScrollFrame* frame_;
};

// A scroll bar whose style options the frame reads to place it.
class ScrollFrame::Bar final : public QScrollBar {
public:
    using QScrollBar::initStyleOption;
    using QScrollBar::QScrollBar;
};

ScrollFrame::ScrollFrame(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

ScrollFrame::~ScrollFrame()
{
    if (view_ != nullptr) {
        view_->leave();
    }
}

QWidget* ScrollFrame::viewport() const
{
    makeParts();
    return view_;
}

QScrollBar* ScrollFrame::horizontalScrollBar() const
{
    makeParts();
    return hbar_;
}

QScrollBar* ScrollFrame::verticalScrollBar() const
{
    makeParts();
    return vbar_;
}

void ScrollFrame::makeParts() const
{
    if (view_ != nullptr) {
        return;
    }
    auto* self = const_cast<ScrollFrame*>(this);
    view_ = new View(self);
    view_->setObjectName(QStringLiteral("qt_scrollarea_viewport"));
    view_->setBackgroundRole(QPalette::Base);
    view_->setAutoFillBackground(true);
    view_->setFocusProxy(self);
    view_->setAcceptDrops(acceptDrops());
    view_->setMouseTracking(hasMouseTracking());
    view_->grabGesture(Qt::PanGesture);
    hbar_ = new Bar(Qt::Horizontal, self);
    vbar_ = new Bar(Qt::Vertical, self);
    for (Bar* bar : {hbar_, vbar_}) {
        bar->setRange(0, 0);
        connect(bar, &QScrollBar::valueChanged, self, &ScrollFrame::updateView);
        // A style whose bars show only while they are of use places them anew when the
        // ranges settle.
        connect(bar, &QScrollBar::rangeChanged, self, &ScrollFrame::layOutParts, Qt::QueuedConnection);
    }
    self->partsMade();
    self->layOutParts();
    if (isVisible()) {
        view_->show();
    }
}

// Where the bars, the corner between them and the viewport stand, as a scroll area of Qt's own
// places them: the bars at the end and the bottom of the space inside the frame (or of the
// whole frame, where the style draws the frame around the viewport only).
void ScrollFrame::layOutParts()
{
    if (view_ == nullptr || layingOut_) {
        return;
    }
    layingOut_ = true;
    struct Need {
        bool shown;
        bool transient;
        int overlap;
    };
    auto need = [](Bar* bar) {
        QStyleOptionSlider option;
        bar->initStyleOption(&option);
        QStyle* style = bar->style();
        Need n{};
        n.transient = style->styleHint(QStyle::SH_ScrollBar_Transient, &option, bar) != 0;
        n.overlap = style->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, &option, bar);
        // Always on, unless the style shows its bars only while there is something to scroll.
        n.shown = !n.transient || (bar->minimum() < bar->maximum() && !bar->sizeHint().isEmpty());
        return n;
    };
    const Need h = need(hbar_);
    const Need v = need(vbar_);
    QStyleOption option(0);
    option.initFrom(this);
    const int hExtent = hbar_->sizeHint().height();
    const int vExtent = vbar_->sizeHint().width();
    const QRect whole = rect();
    const QPoint barsTaken(v.shown && v.overlap == 0 ? vExtent : 0, h.shown && h.overlap == 0 ? hExtent : 0);

    QRect controls;
    QRect area;
    if (frameStyle() != QFrame::NoFrame &&
        style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &option, this) != 0) {
        controls = whole;
        const int spacing = style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &option, this);
        const QRect frame = whole.adjusted(0, 0, -barsTaken.x() - (v.shown ? spacing + v.overlap : 0),
                                           -barsTaken.y() - (h.shown ? spacing + h.overlap : 0));
        setFrameRect(QStyle::visualRect(option.direction, option.rect, frame));
        // The frame rect is in logical coordinates; the viewport's is mirrored back below.
        area = QStyle::visualRect(option.direction, option.rect, contentsRect());
    } else {
        setFrameRect(QStyle::visualRect(option.direction, option.rect, whole));
        controls = contentsRect();
        area = QRect(controls.topLeft(), controls.bottomRight() - barsTaken);
    }

    const QPoint cornerSize(v.shown ? vExtent : 0, h.shown ? hExtent : 0);
    // Where the bars, the corner and the viewport meet.
    const QPoint meet = controls.bottomRight() + QPoint(1, 1) - cornerSize;
    corner_ = v.shown && h.shown && h.overlap == 0 && v.overlap == 0
                  ? QStyle::visualRect(option.direction, option.rect, QRect(meet, QSize(vExtent, hExtent)))
                  : QRect();
    if (h.shown) {
        QRect r(QPoint(controls.left(), meet.y()), QPoint(meet.x() - 1, controls.bottom()));
        if (h.transient) {
            r.adjust(0, 0, cornerSize.x(), 0);
        }
        hbar_->setGeometry(QStyle::visualRect(option.direction, option.rect, r));
    }
    if (v.shown) {
        QRect r(QPoint(meet.x(), controls.top()), QPoint(controls.right(), meet.y() - 1));
        if (v.transient) {
            r.adjust(0, 0, 0, cornerSize.y());
        }
        vbar_->setGeometry(QStyle::visualRect(option.direction, option.rect, r));
    }
    hbar_->setVisible(h.shown);
    vbar_->setVisible(v.shown);
    view_->setGeometry(QStyle::visualRect(option.direction, option.rect, area));
    layingOut_ = false;
}

bool ScrollFrame::viewEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
        // The frame's own handlers, with the event as the viewport had it.
        return QFrame::event(e);
    case QEvent::LayoutRequest:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
        return event(e);
    default:
        return false;
    }
}

void ScrollFrame::updateView()
{
    if (view_ != nullptr) {
        view_->update();
    }
}

QSize ScrollFrame::sizeHint() const
{
    return {256, 192};
}

QSize ScrollFrame::minimumSizeHint() const
{
    const int hExtent = horizontalScrollBar()->sizeHint().height();
    const int vExtent = verticalScrollBar()->sizeHint().width();
    int extra = 2 * frameWidth();
    QStyleOption option;
    option.initFrom(this);
    if (frameStyle() != QFrame::NoFrame &&
        style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &option, this) != 0) {
        extra += style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &option, this);
    }
    return {hbar_->sizeHint().width() + vExtent + extra, vbar_->sizeHint().height() + hExtent + extra};
}

void ScrollFrame::wheelEvent(QWheelEvent* e)
{
    // Mostly sideways turns the horizontal bar; anything else the vertical one.
    const QPoint delta = e->angleDelta();
    QCoreApplication::sendEvent(std::abs(delta.x()) > std::abs(delta.y()) ? horizontalScrollBar() : verticalScrollBar(),
                                e);
}

int ScrollFrame::scrolledX() const
{
    return hbar_ != nullptr ? hbar_->value() : 0;
}

int ScrollFrame::scrolledY() const
{
    return vbar_ != nullptr ? vbar_->value() : 0;
}

bool ScrollFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::AcceptDropsChange:
        if (view_ != nullptr) {
            view_->setAcceptDrops(acceptDrops());
        }
        return true;
    case QEvent::MouseTrackingChange:
        if (view_ != nullptr) {
            view_->setMouseTracking(hasMouseTracking());
        }
        return true;
    case QEvent::Resize:
        // The frame's own size: its parts move. The viewport's resizes reach resizeEvent().
        layOutParts();
        return true;
    case QEvent::Paint: {
        if (corner_.isValid()) {
            QStyleOption option;
            option.initFrom(this);
            option.rect = corner_;
            QPainter painter(this);
            style()->drawPrimitive(QStyle::PE_PanelScrollAreaCorner, &option, &painter, this);
        }
        QFrame::paintEvent(static_cast<QPaintEvent*>(event));
        return true;
    }
    case QEvent::ContextMenu:
        // A menu asked for from the keyboard is the content's; a click on the frame is not.
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            return QFrame::event(event);
        }
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        // Those on the frame or the corner go on to the parent; the viewport's come through
        // viewEvent().
        return false;
    case QEvent::Gesture: {
        auto* pan = static_cast<QPanGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PanGesture));
        if (pan == nullptr) {
            return false;
        }
        QPointF delta = pan->delta();
        if (!delta.isNull()) {
            if (QGuiApplication::isRightToLeft()) {
                delta.rx() *= -1;
            }
            QScrollBar* h = horizontalScrollBar();
            QScrollBar* v = verticalScrollBar();
            h->setValue(static_cast<int>(h->value() - delta.x()));
            v->setValue(static_cast<int>(v->value() - delta.y()));
        }
        return true;
    }
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::LayoutRequest:
        layOutParts();
        return QFrame::event(event);
    default:
        return QFrame::event(event);
    }
}

}  // namespace editor
