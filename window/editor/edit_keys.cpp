/*
 * Turns key events into edits, caret moves and selections. A press is looked up in a table of the
 * platform's standard keys; a match becomes a command that one switch carries out, and a key
 * without a match is inserted if it types a character. A key that does neither is turned down with
 * nothing changed. Typing, line breaks and deletions pass along the undo history's kind, which
 * settles how far one undo reaches. Commands that run on past the switch then offer the selection
 * to the platform's selection clipboard.
 */
#include "edit_control.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

#include <algorithm>

// The control's keys: which key does what, and what each does.
namespace editor {

namespace {

// The order counts: keyPress knows a deletion by comparing with the range from DeleteNext to
// DeleteToLineEnd. A new deletion belongs inside that range and other commands outside it, or
// wantedX_ would be reset for the wrong keys.
enum class Command {
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
    NextChar,
    PreviousChar,
    SelectNextChar,
    SelectPreviousChar,
    NextWord,
    SelectNextWord,
    PreviousWord,
    SelectPreviousWord,
    LineStart,
    SelectLineStart,
    LineEnd,
    SelectLineEnd,
    TextStart,
    SelectTextStart,
    TextEnd,
    SelectTextEnd,
    NextLine,
    SelectNextLine,
    PreviousLine,
    SelectPreviousLine,
    NextPage,
    SelectNextPage,
    PreviousPage,
    SelectPreviousPage,
    DeleteNext,
    DeletePrevious,
    DeletePreviousWord,
    DeleteNextWord,
    DeleteToLineEnd,
    NewLine,
};

// A standard key stands for whatever sequences the platform gives it, possibly several or none, so
// one entry can answer to more than one key. Two entries may also share a command, as both
// separators do with NewLine.
struct Binding {
    QKeySequence::StandardKey key;
    Command command;
};

// The keys, in the order they are tried: the first that matches wins.
constexpr Binding kBindings[] = {
    {QKeySequence::SelectAll, Command::SelectAll},
    {QKeySequence::Copy, Command::Copy},
    {QKeySequence::Cut, Command::Cut},
    {QKeySequence::Paste, Command::Paste},
    {QKeySequence::Undo, Command::Undo},
    {QKeySequence::Redo, Command::Redo},
    {QKeySequence::MoveToNextChar, Command::NextChar},
    {QKeySequence::MoveToPreviousChar, Command::PreviousChar},
    {QKeySequence::SelectNextChar, Command::SelectNextChar},
    {QKeySequence::SelectPreviousChar, Command::SelectPreviousChar},
    {QKeySequence::SelectNextWord, Command::SelectNextWord},
    {QKeySequence::MoveToNextWord, Command::NextWord},
    {QKeySequence::SelectPreviousWord, Command::SelectPreviousWord},
    {QKeySequence::MoveToPreviousWord, Command::PreviousWord},
    {QKeySequence::SelectStartOfLine, Command::SelectLineStart},
    {QKeySequence::MoveToStartOfLine, Command::LineStart},
    {QKeySequence::SelectEndOfLine, Command::SelectLineEnd},
    {QKeySequence::MoveToEndOfLine, Command::LineEnd},
    {QKeySequence::SelectStartOfDocument, Command::SelectTextStart},
    {QKeySequence::MoveToStartOfDocument, Command::TextStart},
    {QKeySequence::SelectEndOfDocument, Command::SelectTextEnd},
    {QKeySequence::MoveToEndOfDocument, Command::TextEnd},
    {QKeySequence::SelectNextLine, Command::SelectNextLine},
    {QKeySequence::MoveToNextLine, Command::NextLine},
    {QKeySequence::SelectPreviousLine, Command::SelectPreviousLine},
    {QKeySequence::MoveToPreviousLine, Command::PreviousLine},
    {QKeySequence::SelectNextPage, Command::SelectNextPage},
    {QKeySequence::MoveToNextPage, Command::NextPage},
    {QKeySequence::SelectPreviousPage, Command::SelectPreviousPage},
    {QKeySequence::MoveToPreviousPage, Command::PreviousPage},
    {QKeySequence::Delete, Command::DeleteNext},
    {QKeySequence::Backspace, Command::DeletePrevious},
    {QKeySequence::DeleteStartOfWord, Command::DeletePreviousWord},
    {QKeySequence::DeleteEndOfWord, Command::DeleteNextWord},
    {QKeySequence::DeleteEndOfLine, Command::DeleteToLineEnd},
    {QKeySequence::InsertParagraphSeparator, Command::NewLine},
    {QKeySequence::InsertLineSeparator, Command::NewLine},
};

bool matches(const QKeyEvent* e, const Binding& binding)
{
    // Ctrl+Backspace fails this test because Ctrl is left once Shift is masked out, so the search
    // goes on and can reach DeleteStartOfWord further down the table.
    if (binding.command == Command::DeletePrevious) {
        // Backspace with or without Shift, whatever else the platform binds to it.
        return e->key() == Qt::Key_Backspace && (e->modifiers() & ~Qt::ShiftModifier) == Qt::NoModifier;
    }
    return e->matches(binding.key);
}

// What a key types: printable characters, never a control character or a shortcut's letter.
bool isTyping(const QKeyEvent* e)
{
    const QString text = e->text();
    if (text.isEmpty()) {
        return false;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    // Ctrl alone marks a shortcut, but Ctrl with Alt is let through: that is how AltGr arrives on
    // Windows, and many layouts need it for ordinary characters.
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) {
        return false;
    }
    // A character beyond the basic plane comes as two units and has to be judged whole: D83D DE00
    // becomes U+1F600, which is printable, while either half alone is a surrogate and would be
    // refused. Only the first character of the text is looked at.
    const char32_t c = text.at(0).isHighSurrogate() && text.size() > 1 ? QChar::surrogateToUcs4(text.at(0), text.at(1))
                                                                       : text.at(0).unicode();
    // isPrint refuses the whole "other" group of categories, so format characters such as the
    // zero-width joiner and private-use ones are let back in by name. Control characters stay out:
    // Escape's U+001B and Tab's U+0009 are not typing.
    return QChar::isPrint(c) || QChar::category(c) == QChar::Other_Format ||
           QChar::category(c) == QChar::Other_PrivateUse;
}

}  // namespace

// Answers without acting, and by the key alone: Copy is claimed even when nothing is selected.
bool EditControl::handlesKey(const QKeyEvent* e) const
{
    return std::any_of(std::begin(kBindings), std::end(kBindings),
                       [e](const Binding& b) { return e->matches(b.key); }) ||
           isTyping(e);
}

// Returns true once the key is taken, whether or not it changed anything, and false only for a key
// that is neither bound nor typing.
bool EditControl::keyPress(QKeyEvent* e)
{
    const auto binding =
        std::find_if(std::begin(kBindings), std::end(kBindings), [e](const Binding& b) { return matches(e, b); });
    if (binding == std::end(kBindings)) {
        if (!isTyping(e)) {
            return false;
        }
        // The whole text of the event goes in, which can be more than one unit, and typing returns
        // here without offering a selection.
        insert(e->text(), EditHistory::Kind::Typing);
        return true;
    }
    // Taken before any command runs, since the plain character moves need the selection as it was
    // when the key came.
    const auto [from, to] = selection();
    const bool selected = from != to;
    if (binding->command >= Command::DeleteNext && binding->command <= Command::DeleteToLineEnd) {
        wantedX_ = -1;  // up and down start from here afterwards, even where nothing was deleted
    }
    switch (binding->command) {
    case Command::SelectAll:
        selectAll();
        break;
    case Command::Copy:
        copy();
        return true;  // the one key after which the selection clipboard stays as it was
    case Command::Cut:
        cut();
        break;
    case Command::Paste:
        paste();
        break;
    case Command::Undo:
        undo();
        break;
    case Command::Redo:
        redo();
        break;
    case Command::NextChar:
        // With a selection, the plain key only drops it and goes to its edge: from 3 to 7
        // selected, this puts the caret at 7 and PreviousChar puts it at 3, neither stepping
        // further.
        moveTo(selected ? to : text_.nextPosition(caret_), false);
        break;
    case Command::PreviousChar:
        moveTo(selected ? from : text_.previousPosition(caret_), false);
        break;
    case Command::SelectNextChar:
        moveTo(text_.nextPosition(caret_), true);
        break;
    case Command::SelectPreviousChar:
        moveTo(text_.previousPosition(caret_), true);
        break;
    case Command::NextWord:
    case Command::SelectNextWord:
        // Counted from the caret even when something is selected, unlike the plain character
        // moves. The second argument tells whether the selection is extended, so one case serves
        // both commands.
        moveTo(text_.nextWordStart(caret_), binding->command == Command::SelectNextWord);
        break;
    case Command::PreviousWord:
    case Command::SelectPreviousWord:
        moveTo(text_.previousWordStart(caret_), binding->command == Command::SelectPreviousWord);
        break;
    case Command::LineStart:
    case Command::SelectLineStart:
        moveTo(text_.lineStart(text_.lineAt(caret_)), binding->command == Command::SelectLineStart);
        break;
    case Command::LineEnd:
    case Command::SelectLineEnd:
        moveTo(text_.lineEnd(text_.lineAt(caret_)), binding->command == Command::SelectLineEnd);
        break;
    case Command::TextStart:
    case Command::SelectTextStart:
        moveTo(0, binding->command == Command::SelectTextStart);
        break;
    case Command::TextEnd:
    case Command::SelectTextEnd:
        moveTo(text_.size(), binding->command == Command::SelectTextEnd);
        break;
    case Command::NextLine:
    case Command::SelectNextLine:
        moveLine(1, binding->command == Command::SelectNextLine);
        break;
    case Command::PreviousLine:
    case Command::SelectPreviousLine:
        moveLine(-1, binding->command == Command::SelectPreviousLine);
        break;
    case Command::NextPage:
    case Command::SelectNextPage:
        turnPage(1, binding->command == Command::SelectNextPage);
        if (binding->command == Command::NextPage) {
            return true;  // a plain page key leaves the selection clipboard alone
        }
        break;
    case Command::PreviousPage:
    case Command::SelectPreviousPage:
        turnPage(-1, binding->command == Command::SelectPreviousPage);
        if (binding->command == Command::PreviousPage) {
            return true;
        }
        break;
    case Command::DeleteNext:
        // Single characters go as Deleting, so that a run of them can be taken back by one undo.
        deleteOr(caret_, text_.nextPosition(caret_), EditHistory::Kind::Deleting);
        break;
    case Command::DeletePrevious:
        deleteOr(text_.previousPosition(caret_), caret_, EditHistory::Kind::Deleting);
        break;
    case Command::DeletePreviousWord:
        // Word and line deletions go as Block instead: each press is an undo step of its own and
        // does not join the deletions before it.
        deleteOr(text_.previousWordStart(caret_), caret_, EditHistory::Kind::Block);
        break;
    case Command::DeleteNextWord:
        deleteOr(caret_, text_.nextWordStart(caret_), EditHistory::Kind::Block);
        break;
    case Command::DeleteToLineEnd:
        // With the caret already at the line's end, both ends of this range are equal and it is
        // empty.
        deleteOr(caret_, text_.lineEnd(text_.lineAt(caret_)), EditHistory::Kind::Block);
        break;
    case Command::NewLine:
        // The program's own line break, as every template's code has it: a step of its own.
        insert(QStringLiteral("\r\n"), EditHistory::Kind::Apart);
        break;
    }
    offerSelection();
    return true;
}

// Does nothing without a selection, so a caret move that drops one leaves the text offered earlier
// in place. The support check matters because only some platforms, such as X11, have this second
// clipboard.
void EditControl::offerSelection() const
{
    if (hasSelection() && QGuiApplication::clipboard()->supportsSelection()) {
        copy(QClipboard::Selection);
    }
}

}  // namespace editor
