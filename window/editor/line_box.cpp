/*
 * A one-line text field, built as a plain widget, that takes its sizes, scrolling and caret from
 * the way Qt's line edit behaves. Keys and input method events go to control_, which holds the
 * text, cursor, selection and conversion; layouts_ says where the characters of its model stand,
 * and renderer_ draws them. When text, cursor or selection change, the ...Was... methods bring the
 * layouts up to date, emit the signals and tell accessibility. Pixels are found late:
 * ensureMeasured() has to run before layouts_ is asked for a place, and updateScroll() sets
 * hscroll_ while painting. Turning widget pixels into text pixels and back therefore uses the
 * scroll last set.
 */
#include "line_box.h"

#include "line_box_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <QTimer>

#include <cmath>

namespace editor {

namespace {

// Between the contents and the line, as a line edit keeps them.
constexpr int kVerticalMargin = 1;
// The layout cache is given a margin of 0, so this one has to be added wherever a place in the
// text becomes a place in the widget, and taken off on the way back.
constexpr int kHorizontalMargin = 2;

}  // namespace

// The layout cache keeps a reference to the control's model, and the renderer is given both, so
// the control has to be built first and go last. The order in which the class declares the members
// decides that, not the order written here.
LineBox::LineBox(QWidget* parent)
    : QWidget(parent), control_(this), layouts_(control_.model(), 0), renderer_(control_.model(), layouts_)
{
    installLineBoxAccessibility();
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // Takes spare width but keeps to the height of sizeHint(). The control type lets a style space
    // the field in a layout as it does a line edit.
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    // Key presses that come faster than they are handled may be joined, so the text of one key
    // event can be longer than one character.
    setAttribute(Qt::WA_KeyCompression);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect);
}

LineBox::~LineBox() = default;

// ---- the text

void LineBox::setText(const QString& text)
{
    control_.setText(text);
}

void LineBox::clear()
{
    // The input method serves whichever widget has the focus, so only then is the conversion ours
    // to end. It is ended before the text changes, since it stands at a place in the old text;
    // undo() and redo() keep the same order.
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    control_.clear();
}

void LineBox::insert(const QString& text)
{
    control_.insert(text);
}

void LineBox::undo()
{
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    control_.undo();
}

void LineBox::redo()
{
    if (hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    control_.redo();
}

void LineBox::cut()
{
    if (hasSelectedText()) {
        copy();
        del();
    }
}

// A start outside the text leaves the selection as it was, though the very end is allowed: with 5
// characters, 5 is taken and 6 is not. The length goes to the control unchecked and may be
// negative.
void LineBox::setSelection(int start, int length)
{
    if (start < 0 || start > control_.size()) {
        return;
    }
    control_.setSelection(start, length);
    if (hasSelectedText() && !blinkCursorWhenSelected()) {
        setCursorVisible(false);
    }
}

// Keeps the direction of the selection: anchor 7 and caret 3 become start 7 and length -4, so that
// the caret ends at 3. Equal ends are a plain caret move.
void LineBox::select(qsizetype anchor, qsizetype caret)
{
    if (anchor == caret) {
        setCursorPosition(static_cast<int>(caret));
    } else {
        setSelection(static_cast<int>(anchor), static_cast<int>(caret - anchor));
    }
}

void LineBox::setTextMargins(const QMargins& margins)
{
    textMargins_ = margins;
    // Both size hints include these margins, so the parent's layout has to ask for them again.
    updateGeometry();
    update();
}

void LineBox::textWasChanged(bool edited)
{
    const QString now = text();
    if (edited) {
        // Stays set until the focus leaves, when focusOutEvent() emits editingFinished for it.
        edited_ = true;
        emit textEdited(now);
    }
    emit textChanged(now);
    updateMicroFocus();
    update();
}

void LineBox::cursorWasMoved(int from, int to)
{
    update();
    emit cursorPositionChanged(from, to);
    updateMicroFocus();
    // With a selection, selectionWasChanged() announces the cursor along with the selection's
    // ends.
    if (!hasSelectedText()) {
        announceCursor(this, to);
    }
}

void LineBox::selectionWasChanged()
{
    // During a conversion the caret's visibility is left alone. Otherwise a selection shows it if
    // the style wants that, and without one it follows the focus.
    if (!control_.composeMode()) {
        setCursorVisible(hasSelectedText() ? blinkCursorWhenSelected() : hasFocus());
    }
    emit selectionChanged();
    announceSelection(this, control_.selectionStart(), control_.selectionEnd(), control_.cursor());
    update();
    updateMicroFocus();
}

void LineBox::enterWasPressed()
{
    emit returnPressed();
    emit editingFinished();
}

void LineBox::textWasEdited(qsizetype position, const QString& removed, const QString& inserted)
{
    // A long line is measured again only around the edit; the chunks in view are laid out
    // again when painted.
    layouts_.lineEdited(0, position, removed.size(), inserted.size());
    // The layouts already match the new text here, so whoever asks for a rectangle on hearing of
    // the change gets the new one. A replacement is told as two changes at one position, removal
    // first: "ab" at 3 giving way to "xyz" is a removal at 3, then an insertion at 3.
    if (!removed.isEmpty()) {
        announceRemoved(this, position, removed);
    }
    if (!inserted.isEmpty()) {
        announceInserted(this, position, inserted);
    }
}

void LineBox::textWasReplaced(const QString& old)
{
    layouts_.textReplaced(0, 0, 0);
    announceReplaced(this, old, text(), control_.cursor());
}

// ---- where the text stands

void LineBox::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    // Has to follow initFrom(), which puts the whole widget's rectangle here.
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
    // An odd spare pixel goes above the text: 15 pixels in an area of 20 start at (20 - 15 + 1) /
    // 2 = 3 and leave 2 below.
    const int top = r.y() + (r.height() - height + 1) / 2;
    return QRect(r.x() + kHorizontalMargin, top, r.width() - 2 * kHorizontalMargin, height);
}

// Called by the methods that need a place in the text, so that a field nobody looks at is not
// measured. After a font change has made the cache forget, the next call measures with the new
// font.
void LineBox::ensureMeasured() const
{
    if (!layouts_.isMeasured()) {
        layouts_.measure(font(), const_cast<LineBox*>(this));
    }
}

// Where the layout's top goes, which may be above lineRect(). With a face ascent of 12 and a
// taller character's 15, it is 3 pixels above, and the baseline is still 12 below the rectangle's
// top.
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
    // The conversion is not part of the text, so the caret's chunk is laid out with it for this
    // one question. Cursor 520 in a chunk that starts at 512, with the conversion's own cursor at
    // 3, is place 8 + 3 = 11 in that layout.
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
    // In a long line just the caret's chunk grows by the conversion: a line of 5000 pixels whose
    // chunk goes from 1800 to 1860 is 5060 wide.
    return whole ? width : layouts_.maxWidth() + width - layouts_.layout(0, index)->lineAt(0).naturalTextWidth();
}

void LineBox::updateScroll() const
{
    // As a line edit scrolls at each paint: the text at its start while it fits, else just far
    // enough that the caret stays in view, and never leaving room after the text's end.
    const QRect line = lineRect();
    const int cix = qRound(caretX());
    // The extra pixel is for a caret at the text's end. Text of 100 pixels in a line of 100 does
    // not fit, as that caret would stand at 100, past the last column, 99.
    const int widthUsed = qRound(textWidth()) + 1;
    const bool rightToLeft = !text().isEmpty() && text().isRightToLeft();
    if (widthUsed <= line.width()) {
        // A negative scroll moves the text right: with 61 used of 100 it is -38, which puts a
        // right-to-left text at the right edge.
        hscroll_ = rightToLeft ? widthUsed - line.width() + 1 : 0;
    } else if (cix - hscroll_ >= line.width()) {
        // Puts the caret in the last column: at 150 in a line of 100 the scroll is 51, and the
        // caret is drawn at 99.
        hscroll_ = cix - line.width() + 1;
    } else if (cix - hscroll_ < 0 && hscroll_ < widthUsed) {
        hscroll_ = cix;
    } else if (widthUsed - hscroll_ < line.width()) {
        // Text was taken away and left room after its end. With 301 used, a line of 100 and a
        // scroll of 250, the scroll goes back to 202.
        hscroll_ = widthUsed - line.width() + 1;
    } else {
        // Drops a negative scroll left from a right-to-left text that used to fit.
        hscroll_ = std::max(0, hscroll_);
    }
}

int LineBox::xToPos(int x) const
{
    ensureMeasured();
    // With the contents at 4, a scroll of 50 and the margin of 2, widget x 30 is 30 - (4 - 50 + 2)
    // = 74 in the text. Points beyond either end give that end.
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
    // Steps as the cursor does, so characters it cannot stand between share one rectangle. At the
    // text's end there is no next place, and the width falls back to 1 pixel.
    const qsizetype next = position < control_.size() ? control_.nextCursorPosition(position) : position;
    const int x = qRound(layouts_.xOf(position));
    const int nextX = qRound(layouts_.xOf(next));
    const QTextLine line = layouts_.layout(0, layouts_.chunkAt(0, position))->lineAt(0);
    const int height = static_cast<int>(line.height() + 1) - 1;
    // In right-to-left text the next place lies to the left: from 80 to 72 gives a rectangle at
    // 72, 8 wide.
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
    // Rounded outwards, since the caret may stand at a fraction of a pixel: from 10.4 to 11.4 it
    // touches columns 10 and 11, and both have to be painted again when it blinks.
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
    // Has to come before hscroll_ is handed to the renderer below. Done here, several caret moves
    // between two paints scroll the text once.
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
    // During a conversion the caret belongs inside the converted text, so the ordinary one is off
    // and preeditCursor places it; -1 there means none is drawn.
    state.caretShown = caretDrawn && !control_.composeMode();
    state.preedit = control_.preedit();
    state.preeditCursor = caretDrawn ? control_.preeditCursor() : -1;
    state.preeditFormats = control_.preeditFormats();

    painter.translate(origin);
    // The painter now starts at the line's top left, so the area is moved the other way. Cutting
    // it to the contents keeps the text off the frame.
    const QRect area = (contents & event->rect()).translated(-origin);
    renderer_.paint(painter, area, PaintView{0, 0, hscroll_, line.width()}, state);
}

// ---- the caret

bool LineBox::blinkCursorWhenSelected() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this) != 0;
}

void LineBox::setCursorVisible(bool visible)
{
    if (cursorVisible_ == visible) {
        return;
    }
    cursorVisible_ = visible;
    updateCaret();
}

void LineBox::restartBlink()
{
    blink_.stop();
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one on and one off phase: 1000 ms gives a timer of 500. Below 2 there
    // is no half to wait for, and the caret stays on without blinking.
    if (hasFocus() && flash >= 2) {
        blink_.start(flash / 2, this);
    }
    // Starts in the on phase, so the caret can be seen right after a key instead of vanishing
    // halfway through an old phase.
    blinkOn_ = true;
    updateCaret();
}

void LineBox::stopBlink()
{
    blink_.stop();
    blinkOn_ = true;
    updateCaret();
}

void LineBox::updateCaret()
{
    // Only the caret's own pixels are painted again; a hidden field measures nothing for it.
    if (isVisible()) {
        // This is where the caret stands now; the place it left is painted by the whole update in
        // cursorWasMoved().
        update(caretRectangle());
    }
}

void LineBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        blinkOn_ = !blinkOn_;
        updateCaret();
    } else if (event->timerId() == tripleClick_.timerId()) {
        // A basic timer repeats until stopped, so it ends itself at its first shot.
        tripleClick_.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

// ---- keys, input methods and focus

bool LineBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ContextMenu:
        if (control_.composeMode()) {
            return true;
        }
        break;
    case QEvent::WindowActivate:
        // Put off to the event loop, so that focus changes belonging to the activation are through
        // before hasFocus() is asked.
        QTimer::singleShot(0, this, &LineBox::windowActivated);
        break;
    case QEvent::ShortcutOverride:
        // The control can claim a key here, which then arrives as a key press instead of setting
        // off a shortcut.
        control_.processShortcutOverride(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::KeyRelease:
        restartBlink();
        break;
    case QEvent::Show:
        if (hasFocus()) {
            restartBlink();
            if ((!hasSelectedText() && !control_.composeMode()) || blinkCursorWhenSelected()) {
                setCursorVisible(true);
            }
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

// focusOutEvent() keeps the selection when the window is left. If the focus is elsewhere once the
// window is active again, that selection is dropped here.
void LineBox::windowActivated()
{
    if (!hasFocus() && hasSelectedText()) {
        deselect();
    }
}

void LineBox::keyPressEvent(QKeyEvent* event)
{
    control_.processKeyEvent(event);
    // A key the control did not take goes on to the parent and changes neither direction nor
    // blinking.
    if (!event->isAccepted()) {
        return;
    }
    // A right-to-left text turns the field around, as a line edit does.
    const Qt::LayoutDirection direction = text().isEmpty()         ? Qt::LayoutDirectionAuto
                                          : text().isRightToLeft() ? Qt::RightToLeft
                                                                   : Qt::LeftToRight;
    if (layoutDirection() != direction) {
        setLayoutDirection(direction);
    }
    restartBlink();
}

void LineBox::inputMethodEvent(QInputMethodEvent* event)
{
    control_.processInputMethodEvent(event);
}

QVariant LineBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        if (!hasSelectedText()) {
            return cursorRect();
        }
        const QRect at = characterRect(control_.anchor());
        // Ten pixels around the anchor. characterRect() is a pixel lower than cursorRect(), which
        // the 1 makes up for.
        return QRect(at.left() - 5, at.top(), 10, at.height() + 1);
    }
    case Qt::ImFont:
        return font();
    default:
        if (QVariant answer = control_.inputMethodQuery(query); answer.isValid()) {
            return answer;
        }
        return QWidget::inputMethodQuery(query);
    }
}

void LineBox::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Arriving by keyboard selects the whole text, unless a selection is already there.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason) {
        if (!hasSelectedText()) {
            selectAll();
        }
    } else if (reason == Qt::MouseFocusReason) {
        clickCausedFocus_ = true;
    }
    restartBlink();
    if ((!hasSelectedText() && !control_.composeMode()) || blinkCursorWhenSelected()) {
        setCursorVisible(true);
    }
    update();
}

void LineBox::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Leaving for another window or a popup is taken as a pause, and the selection stays for the
    // return.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        deselect();
    }
    setCursorVisible(false);
    stopBlink();
    const QWidget* popup = QApplication::activePopupWidget();
    // A popup of the field's own, such as its menu, does not finish the editing; edited_ stays set
    // for the next time the focus leaves.
    if (reason != Qt::PopupFocusReason || popup == nullptr || popup->parentWidget() != this) {
        if (edited_) {
            // Reset before the signal, so that a slot which moves the focus again does not get it
            // twice.
            edited_ = false;
            emit editingFinished();
        }
    }
    QWidget::focusOutEvent(event);
}

void LineBox::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
        layouts_.forget();
        update();
        break;
    case QEvent::ActivationChange:
        // Active and inactive windows may use different colours; when they do not, nothing needs
        // painting.
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive)) {
            update();
        }
        break;
    case QEvent::StyleChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// ---- sizes

QSize LineBox::sizeHint() const
{
    // A style sheet may still change the font, and the measures below depend on it.
    ensurePolished();
    const QFontMetrics fm(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // With a face 16 high and icons of 16 this is max(16, max(14, 14)) + 2 = 18 before the text
    // margins; a small face still gets 14 or more.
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
    // The face's leading serves as the margins where it is larger: height 16 with leading 3 gives
    // 19, with leading 0 it gives 18.
    const int h =
        fm.height() + std::max(2 * kVerticalMargin, fm.leading()) + textMargins_.top() + textMargins_.bottom();
    const int w = fm.maxWidth() + 2 * kHorizontalMargin + textMargins_.left() + textMargins_.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(w, h), this);
}

}  // namespace editor
