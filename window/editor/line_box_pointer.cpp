/*
 * Handlers here turn a point's x into a text position with xToPos and hand the work to the line
 * control. A press records pressPoint_, from which later moves measure, and a double click starts
 * tripleClick_ and records its point for the next press to check. While a conversion is in
 * progress, forInputMethod decides first whether a press or release belongs to it. Drags move the
 * caret itself to mark the place, and the drop then inserts there.
 */
#include "line_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QInputMethod>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include <algorithm>

// A one-line field under the pointer, as a line edit takes it: clicks, selecting by dragging,
// words and the whole text by double and triple clicks, the middle button's paste, drops, and
// the right button's menu. A field starts no drags of its own, as a line edit by default.
namespace editor {

namespace {

// A press or a release within the conversion in progress goes to the input method.
bool forInputMethod(const LineControl& control, int position, QMouseEvent* e)
{
    if (!control.composeMode()) {
        return false;
    }
    // The conversion stands at the caret, so this is the offset into it. With the caret at 5 and a
    // preedit of 3 characters, positions 5 to 8 count as within, both ends included.
    const qsizetype inPreedit = position - control.cursor();
    if (inPreedit < 0 || inPreedit > control.preedit().size()) {
        return false;
    }
    // Only the release is passed on as a click. A press just returns true, so that the caller
    // leaves the caret alone.
    if (e->type() == QEvent::MouseButtonRelease) {
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, static_cast<int>(inPreedit));
    }
    return true;
}

}  // namespace

void LineBox::mousePressEvent(QMouseEvent* e)
{
    pressPoint_ = e->position().toPoint();
    // A right press returns before the caret moves, which keeps the selection for the menu's Cut,
    // Copy and Delete.
    if (forInputMethod(control_, xToPos(pressPoint_.x()), e) || e->button() == Qt::RightButton) {
        return;
    }
    // A third press counts only while the timer runs and close to the double click; otherwise it
    // places the caret like a single press.
    if (tripleClick_.isActive() &&
        (pressPoint_ - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    control_.moveCursor(xToPos(pressPoint_.x()), (e->modifiers() & Qt::ShiftModifier) != 0);
}

void LineBox::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (e->buttons() & Qt::LeftButton) {
        // Far enough above or below the press, the selection runs to the text's start or end.
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
        // With a press at y 10 and a threshold of 20, this starts below y 30 and its counterpart
        // above y -10. A threshold of 0 turns both off. In a right-to-left layout the two ends
        // change places.
        if (threshold > 0 && at.y() > pressPoint_.y() + threshold) {
            rightToLeft ? control_.home(true) : control_.end(true);
        } else if (threshold > 0 && at.y() + threshold < pressPoint_.y()) {
            rightToLeft ? control_.end(true) : control_.home(true);
        } else if (control_.composeMode()) {
            // During a conversion both ends come from points, not from the caret. The length is
            // signed: a press at 8 and a pointer at 5 give start 8 and length -3.
            const int start = xToPos(pressPoint_.x());
            const int current = xToPos(at.x());
            if (start != current) {
                control_.setSelection(start, current - start);
            }
        } else {
            control_.moveCursor(xToPos(at.x()), true);
        }
    }
    forInputMethod(control_, xToPos(at.x()), e);
}

void LineBox::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (forInputMethod(control_, xToPos(at.x()), e)) {
        return;
    }
    // This holds only where the platform has a selection clipboard beside the ordinary one. The
    // left release publishes the selection there, and the middle one pastes from it.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        if (e->button() == Qt::LeftButton) {
            control_.copy(QClipboard::Selection);
        } else if (e->button() == Qt::MiddleButton) {
            // The press has already put the caret at the point. Dropping the selection, which a
            // press with Shift can make, keeps the paste from replacing it.
            deselect();
            control_.paste(QClipboard::Selection);
        }
    }
    if (rect().contains(at) && e->button() == Qt::LeftButton && qApp->autoSipEnabled()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        const auto behaviour = static_cast<QStyle::RequestSoftwareInputPanel>(
            style()->styleHint(QStyle::SH_RequestSoftwareInputPanel, &option, this));
        // A click that also brought the focus opens the input panel only if the style asks for it
        // on any click; a click in a field already focused opens it either way.
        if (!clickCausedFocus_ || behaviour == QStyle::RSIP_OnMouseClick) {
            QGuiApplication::inputMethod()->show();
        }
    }
    clickCausedFocus_ = false;
}

void LineBox::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (e->button() != Qt::LeftButton) {
        forInputMethod(control_, xToPos(at.x()), e);
        return;
    }
    int position = xToPos(at.x());
    if (control_.composeMode()) {
        // The conversion ends first; the word is looked for in the text that it leaves.
        const qsizetype preeditAt = control_.cursor();
        // These are taken before the commit, which changes the text they are measured against.
        const qsizetype inPreedit = position - preeditAt;
        const qsizetype preeditLength = control_.preedit().size();
        const qsizetype before = control_.size();
        control_.commitPreedit();
        // What the commit added to the text, which need not be as long as the preedit was.
        const qsizetype grown = control_.size() - before;
        if (inPreedit >= 0 && inPreedit <= preeditLength) {
            // With the preedit at 5, 3 characters long, and 2 committed, a click at 8 is clamped
            // to 7. If nothing was committed there is no word to find, and -1 skips the selection.
            position =
                grown == 0 ? -1 : static_cast<int>(std::clamp(qsizetype(position), preeditAt, preeditAt + grown));
        } else if (position > preeditAt) {
            // Past the conversion, the position shifts by the difference in length: in the same
            // case 10 becomes 9. Positions before it stay as they are.
            position += static_cast<int>(grown - preeditLength);
        }
    }
    if (position >= 0) {
        control_.selectWordAtPos(position);
    }
    // Started even when no word was selected, so a third press can still select the whole text.
    tripleClick_.start(QApplication::doubleClickInterval(), this);
    tripleClickPoint_ = at;
}

// ---- drops

void LineBox::dragMoveEvent(QDragMoveEvent* e)
{
    if (e->mimeData()->hasFormat(QStringLiteral("text/plain"))) {
        e->acceptProposedAction();
        control_.moveCursor(xToPos(e->position().toPoint().x()), false);
        // Set by the drag itself, whether or not the field has the focus; leaving or dropping
        // clears it again.
        cursorVisible_ = true;
        update();
    }
}

void LineBox::dragEnterEvent(QDragEnterEvent* e)
{
    // Entering counts as the first move, since Qt sends no moves to a widget that has not accepted
    // the enter. The qualified call stays with this class even if a subclass overrides the move
    // handler.
    LineBox::dragMoveEvent(e);
}

void LineBox::dragLeaveEvent(QDragLeaveEvent*)
{
    if (cursorVisible_) {
        cursorVisible_ = false;
        update();
    }
}

void LineBox::dropEvent(QDropEvent* e)
{
    const QString text = e->mimeData()->text();
    // Null means that the data carries no text; an empty string that is not null goes on as a
    // drop.
    if (text.isNull()) {
        e->ignore();
        update();
        return;
    }
    // insert takes no position, so the caret has to be at the drop point first.
    control_.moveCursor(xToPos(e->position().toPoint().x()), false);
    cursorVisible_ = false;
    e->acceptProposedAction();
    insert(text);
}

// ---- the menu

QMenu* LineBox::createStandardContextMenu()
{
    // A line edit's menu, its entries in its order, in Qt's own words for it.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    auto entry = [&](const char* text, QKeySequence::StandardKey key, const char* icon, bool enabled, auto slot) {
        QString caption = QCoreApplication::translate("QLineEdit", text);
        if (key != QKeySequence::UnknownKey &&
            !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus)) {
            // The tab puts the key in the menu's shortcut column. It is display only: the action
            // gets no shortcut of its own.
            caption += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        }
        QAction* action = menu->addAction(caption);
        action->setEnabled(enabled);
        if (const QIcon themed = QIcon::fromTheme(QLatin1String(icon)); !themed.isNull()) {
            action->setIcon(themed);
        }
        // With the field as context, the connection ends when the field is destroyed.
        connect(action, &QAction::triggered, this, slot);
    };
    LineControl* c = &control_;
    // Which entries are enabled is settled here, once, so a menu kept for later would show
    // outdated states.
    const bool selected = hasSelectedText();
    entry("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { undo(); });
    entry("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    entry("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { cut(); });
    entry("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
    entry("&Paste", QKeySequence::Paste, "edit-paste", !QGuiApplication::clipboard()->text().isEmpty(),
          [this] { paste(); });
    entry("Delete", QKeySequence::UnknownKey, "edit-delete", !text().isEmpty() && selected,
          [c] { c->deleteSelected(); });
    menu->addSeparator();
    entry("Select All", QKeySequence::SelectAll, "edit-select-all", !text().isEmpty() && !c->allSelected(),
          [this] { selectAll(); });
    return menu;
}

void LineBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    // popup returns at once, so the menu has to outlive this call; it deletes itself on closing,
    // or else would pile up under the field with each request.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

}  // namespace editor
