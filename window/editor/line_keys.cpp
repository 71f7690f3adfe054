#include "line_control.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QKeySequence>

// A one-line field's keys, tried in the order a line edit tries them: the first that matches
// wins, and what none of them takes types, if it is a character.
namespace editor {

namespace {

// The platform's keyboard scheme shows in its key bindings: only Windows' binds Alt+Backspace to
// undo. There, an arrow key with a selection moves from the caret; elsewhere it goes to the
// selection's end.
bool windowsScheme()
{
    static const bool windows =
        QKeySequence::keyBindings(QKeySequence::Undo).contains(QKeySequence(Qt::ALT | Qt::Key_Backspace));
    return windows;
}

// What a key types, as a line edit takes it: a printable character, a format character, one of
// the private use area or a surrogate pair; never a shortcut's letter.
bool isAcceptableInput(const QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    // Ctrl and Ctrl+Shift are shortcuts; Ctrl+Alt is AltGr on some keyboards and types.
    if (e->modifiers() == Qt::ControlModifier || e->modifiers() == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse) {
        return true;
    }
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

}  // namespace

void LineControl::processShortcutOverride(QKeyEvent* e) const
{
    // The keys that the field uses itself win over the window's shortcuts while it has the focus.
    using K = QKeySequence;
    for (const K::StandardKey key : {K::Copy,
                                     K::MoveToNextWord,
                                     K::MoveToPreviousWord,
                                     K::MoveToStartOfLine,
                                     K::MoveToEndOfLine,
                                     K::MoveToStartOfDocument,
                                     K::MoveToEndOfDocument,
                                     K::SelectNextWord,
                                     K::SelectPreviousWord,
                                     K::SelectStartOfLine,
                                     K::SelectEndOfLine,
                                     K::SelectStartOfBlock,
                                     K::SelectEndOfBlock,
                                     K::SelectStartOfDocument,
                                     K::SelectAll,
                                     K::SelectEndOfDocument,
                                     K::Paste,
                                     K::Cut,
                                     K::Redo,
                                     K::Undo,
                                     K::DeleteCompleteLine}) {
        if (e->matches(key)) {
            e->accept();
            return;
        }
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (mods != Qt::NoModifier && mods != Qt::ShiftModifier && mods != Qt::KeypadModifier) {
        return;
    }
    if (e->key() < Qt::Key_Escape) {
        e->accept();
        return;
    }
    switch (e->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        e->accept();
        break;
    default:
        break;
    }
}

void LineControl::processKeyEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Enter || e->key() == Qt::Key_Return) {
        QInputMethod* method = QGuiApplication::inputMethod();
        method->commit();
        method->hide();
        listener_->enterWasPressed();
        // Left for the window too, as a line edit leaves it.
        e->ignore();
        return;
    }
    using K = QKeySequence;
    bool unknown = false;
    // The arrows go the way the text runs: in a right-to-left text, Right steps back. A text
    // with no direction of its own (the empty one) counts as right-to-left, as in a line edit.
    const int forward = !text().isEmpty() && !text().isRightToLeft() ? 1 : -1;
    if (e->matches(K::Undo)) {
        undo();
    } else if (e->matches(K::Redo)) {
        redo();
    } else if (e->matches(K::SelectAll)) {
        selectAll();
    } else if (e->matches(K::Copy)) {
        copy();
    } else if (e->matches(K::Paste)) {
        // Ctrl+Shift+Insert pastes what is selected elsewhere, where that is kept apart.
        const bool selection =
            !windowsScheme() && e->modifiers() == (Qt::CTRL | Qt::SHIFT) && e->key() == Qt::Key_Insert;
        paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (e->matches(K::Cut)) {
        if (hasSelectedText()) {
            copy();
            del();
        }
    } else if (e->matches(K::DeleteEndOfLine)) {
        setSelection(cursor_, size());
        copy();
        del();
    } else if (e->matches(K::MoveToStartOfLine) || e->matches(K::MoveToStartOfBlock)) {
        home(false);
    } else if (e->matches(K::MoveToEndOfLine) || e->matches(K::MoveToEndOfBlock)) {
        end(false);
    } else if (e->matches(K::SelectStartOfLine) || e->matches(K::SelectStartOfBlock)) {
        home(true);
    } else if (e->matches(K::SelectEndOfLine) || e->matches(K::SelectEndOfBlock)) {
        end(true);
    } else if (e->matches(K::MoveToNextChar)) {
        if (hasSelectedText() && !windowsScheme()) {
            moveCursor(selectionEnd(), false);
        } else {
            cursorForward(false, forward);
        }
    } else if (e->matches(K::SelectNextChar)) {
        cursorForward(true, forward);
    } else if (e->matches(K::MoveToPreviousChar)) {
        if (hasSelectedText() && !windowsScheme()) {
            moveCursor(selectionStart(), false);
        } else {
            cursorForward(false, -forward);
        }
    } else if (e->matches(K::SelectPreviousChar)) {
        cursorForward(true, -forward);
    } else if (e->matches(K::MoveToNextWord) || e->matches(K::SelectNextWord)) {
        const bool mark = e->matches(K::SelectNextWord);
        forward > 0 ? cursorWordForward(mark) : cursorWordBackward(mark);
    } else if (e->matches(K::MoveToPreviousWord) || e->matches(K::SelectPreviousWord)) {
        const bool mark = e->matches(K::SelectPreviousWord);
        forward > 0 ? cursorWordBackward(mark) : cursorWordForward(mark);
    } else if (e->matches(K::Delete)) {
        del();
    } else if (e->matches(K::DeleteEndOfWord)) {
        // A selection grows, or shrinks from its other end, to the word's end, and goes.
        cursorWordForward(true);
        del();
    } else if (e->matches(K::DeleteStartOfWord)) {
        cursorWordBackward(true);
        if (hasSelectedText()) {
            del();
        }
    } else if (e->matches(K::DeleteCompleteLine)) {
        setSelection(0, size());
        copy();
        del();
    } else if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() == Qt::Key_Backspace) {
            cursorWordBackward(true);
            del();
        } else if (e->key() != Qt::Key_Up && e->key() != Qt::Key_Down) {
            // Ctrl+Up and Ctrl+Down ask a completer, which a field has none of: taken, and
            // nothing done.
            unknown = true;
        }
    } else if (e->key() == Qt::Key_Backspace) {
        backspace();
    } else {
        unknown = true;
    }

    if (unknown && isAcceptableInput(e)) {
        insert(e->text());
        e->accept();
        return;
    }
    if (unknown) {
        e->ignore();
        return;
    }
    if (QGuiApplication::clipboard()->supportsSelection()) {
        copy(QClipboard::Selection);
    }
    e->accept();
}

}  // namespace editor
