#include "line_box.h"

#include "line_box_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimer>

namespace editor {

LineBox::LineBox(QWidget* parent)
    : QWidget(parent), control_(this), layouts_(control_.model(), 0), renderer_(control_.model(), layouts_)
{
    installLineBoxAccessibility();
    setCursor(Qt::IBeamCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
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
    updateGeometry();
    update();
}

void LineBox::textWasChanged(bool edited)
{
    const QString now = text();
    if (edited) {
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
    if (!hasSelectedText()) {
        announceCursor(this, to);
    }
}

void LineBox::selectionWasChanged()
{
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
    if (hasFocus() && flash >= 2) {
        blink_.start(flash / 2, this);
    }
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
        update(caretRectangle());
    }
}

void LineBox::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blink_.timerId()) {
        blinkOn_ = !blinkOn_;
        updateCaret();
    } else if (event->timerId() == tripleClick_.timerId()) {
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
        QTimer::singleShot(0, this, &LineBox::windowActivated);
        break;
    case QEvent::ShortcutOverride:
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

void LineBox::windowActivated()
{
    if (!hasFocus() && hasSelectedText()) {
        deselect();
    }
}

void LineBox::keyPressEvent(QKeyEvent* event)
{
    control_.processKeyEvent(event);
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
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        deselect();
    }
    setCursorVisible(false);
    stopBlink();
    const QWidget* popup = QApplication::activePopupWidget();
    if (reason != Qt::PopupFocusReason || popup == nullptr || popup->parentWidget() != this) {
        if (edited_) {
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

}  // namespace editor
