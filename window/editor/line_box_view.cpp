// Where a line box's text stands: the line within the frame and the text margins, how far it
// scrolls to keep the caret in view, the boxes it gives for the caret and the characters, its
// sizes, and its painting. The rest of the field is in line_box.cpp and line_box_pointer.cpp.
#include "line_box.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// Between the contents and the line, as a line edit keeps them.
constexpr int kVerticalMargin = 1;
constexpr int kHorizontalMargin = 2;

}  // namespace

// ---- where the text stands

void LineBox::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LineBox::contentsArea() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins_);
}

QRect LineBox::lineRect() const
{
    const QRect r = contentsArea();
    // As a line edit centres it: as high as the face, or as the text's tallest faces where
    // they stand higher (an emoji, a character of a fallback face).
    ensureMeasured();
    const int height = std::max(fontMetrics().height(), qRound(layouts_.faceHeight(0)));
    const int top = r.y() + (r.height() - height + 1) / 2;
    return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, height);
}

void LineBox::ensureMeasured() const
{
    if (!layouts_.isMeasured()) {
        layouts_.measure(font(), const_cast<LineBox*>(this));
    }
}

int LineBox::lineTop() const
{
    ensureMeasured();
    // The baseline stays where the face puts it, whatever taller characters the text holds.
    return lineRect().top() - (qRound(layouts_.ascent(0)) - fontMetrics().ascent());
}

qreal LineBox::caretX() const
{
    ensureMeasured();
    const qsizetype cursor = control_.cursor();
    if (!control_.composeMode()) {
        return layouts_.xOf(cursor);
    }
    const int index = layouts_.chunkAt(0, cursor);
    const LayoutCache::Chunk c = layouts_.chunk(0, index);
    const auto layout = layouts_.layoutWithPreedit(0, index, cursor, control_.preedit(), control_.preeditFormats());
    return layout->lineAt(0).cursorToX(static_cast<int>(cursor - c.start) + control_.preeditCursor());
}

qreal LineBox::textWidth() const
{
    ensureMeasured();
    const bool whole = control_.size() <= LayoutCache::kChunk;
    if (!control_.composeMode()) {
        return whole ? layouts_.layout(0, 0)->lineAt(0).naturalTextWidth() : layouts_.maxWidth();
    }
    const qsizetype cursor = control_.cursor();
    const int index = layouts_.chunkAt(0, cursor);
    const auto layout = layouts_.layoutWithPreedit(0, index, cursor, control_.preedit(), control_.preeditFormats());
    const qreal width = layout->lineAt(0).naturalTextWidth();
    return whole ? width : layouts_.maxWidth() + width - layouts_.layout(0, index)->lineAt(0).naturalTextWidth();
}

void LineBox::updateScroll() const
{
    // As a line edit scrolls at each paint: the text at its start while it fits, else just far
    // enough that the caret stays in view, and never leaving room after the text's end.
    const QRect line = lineRect();
    const int cix = qRound(caretX());
    const int widthUsed = qRound(textWidth()) + 1;
    const bool rightToLeft = !text().isEmpty() && text().isRightToLeft();
    if (widthUsed <= line.width()) {
        hscroll_ = rightToLeft ? widthUsed - line.width() + 1 : 0;
    } else if (cix - hscroll_ >= line.width()) {
        hscroll_ = cix - line.width() + 1;
    } else if (cix - hscroll_ < 0 && hscroll_ < widthUsed) {
        hscroll_ = cix;
    } else if (widthUsed - hscroll_ < line.width()) {
        hscroll_ = widthUsed - line.width() + 1;
    } else {
        hscroll_ = std::max(0, hscroll_);
    }
}

int LineBox::xToPos(int x) const
{
    ensureMeasured();
    const qsizetype at = layouts_.positionAtX(0, x - (contentsArea().x() - hscroll_ + kHorizontalMargin));
    return static_cast<int>(std::clamp<qsizetype>(at, 0, control_.size()));
}

int LineBox::cursorPositionAt(const QPoint& point) const
{
    return xToPos(point.x());
}

QRect LineBox::cursorRect() const
{
    // As a line edit gives it to an input method: a few pixels either side of the caret.
    ensureMeasured();
    const int cix = qRound(caretX());
    const int height =
        static_cast<int>(layouts_.layout(0, layouts_.chunkAt(0, control_.cursor()))->lineAt(0).height() + 1);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth);
    return QRect(cix - 5, 0, cursorWidth + 9, height)
        .translated(contentsArea().x() - hscroll_ + kHorizontalMargin, lineRect().top());
}

QRect LineBox::characterRect(qsizetype position) const
{
    ensureMeasured();
    position = std::clamp<qsizetype>(position, 0, control_.size());
    const qsizetype next = position < control_.size() ? control_.nextCursorPosition(position) : position;
    const int x = qRound(layouts_.xOf(position));
    const int nextX = qRound(layouts_.xOf(next));
    const QTextLine line = layouts_.layout(0, layouts_.chunkAt(0, position))->lineAt(0);
    const int height = static_cast<int>(line.height() + 1) - 1;
    return QRect(std::min(x, nextX), 0, std::max(1, std::abs(nextX - x)), height)
        .translated(contentsArea().x() - hscroll_ + kHorizontalMargin, lineRect().top());
}

QRect LineBox::caretRectangle() const
{
    // What the caret covers as it is drawn: its width from its place, as high as the line.
    ensureMeasured();
    const int index = layouts_.chunkAt(0, control_.cursor());
    const QTextLine line = layouts_.layout(0, index)->lineAt(0);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth);
    const qreal x = lineRect().left() - hscroll_ + caretX();
    const qreal top = lineTop() + layouts_.baselineShift(0, index);
    return QRectF(x, top, cursorWidth, line.ascent() + line.descent()).toAlignedRect();
}

// ---- painting

void LineBox::paintEvent(QPaintEvent* event)
{
    ensureMeasured();
    QPainter painter(this);
    const QPalette pal = palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = contentsArea();
    updateScroll();
    const QRect line = lineRect();
    const QPoint origin(line.left(), lineTop());

    PaintState state;
    state.text = pal.text().color();
    if (hasSelectedText()) {
        state.selectionStart = control_.selectionStart();
        state.selectionEnd = control_.selectionEnd();
        state.selected.setBackground(pal.brush(QPalette::Highlight));
        state.selected.setForeground(pal.brush(QPalette::HighlightedText));
    }
    state.caret = control_.cursor();
    const bool caretDrawn = cursorVisible_ && blinkOn_ && !control_.hidesCursor();
    state.caretShown = caretDrawn && !control_.composeMode();
    state.preedit = control_.preedit();
    state.preeditCursor = caretDrawn ? control_.preeditCursor() : -1;
    state.preeditFormats = control_.preeditFormats();

    painter.translate(origin);
    const QRect area = (contents & event->rect()).translated(-origin);
    renderer_.paint(painter, area, PaintView{0, 0, hscroll_, line.width()}, state);
}

// ---- sizes

QSize LineBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics fm(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int h = std::max(fm.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin + textMargins_.top() +
                  textMargins_.bottom();
    const int w = fm.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin + textMargins_.left() +
                  textMargins_.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

QSize LineBox::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics fm = fontMetrics();
    const int h =
        fm.height() + std::max(2 * kVerticalMargin, fm.leading()) + textMargins_.top() + textMargins_.bottom();
    const int w = fm.maxWidth() + 2 * kHorizontalMargin + textMargins_.left() + textMargins_.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

}  // namespace editor
