/*
 * Carries out edits, caret moves, clipboard work and input method events on one text with one
 * caret and one selection, and tells the listener what came of them. Edits run through
 * internalInsert(), internalDelete() and removeSelectedText(), which record the step in history_
 * before replaceText() changes the text, since the history needs the characters and the place as
 * they were. These helpers leave dirty flags behind, and finishChange() turns them into notices
 * once the whole edit is done. moveCursor() also ends the running undo step when the caret leaves
 * its place. A selection is the half-open range from selectionStart_ to selectionEnd_, empty when
 * both are equal.
 */
#include "line_control.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace editor {

namespace {

// Around the caret, what an input method sees of the text.
constexpr qsizetype kSurrounding = 256;
// Around a position, what a look for a character's end reads: more than any cluster a user
// meets, never the whole of a megabyte.
constexpr qsizetype kClusterWindow = 64;

// A field shows control characters and line breaks as blanks (see LayoutCache), and its caret
// and word moves go by what it shows.
char16_t shown(char16_t u)
{
    // One unit gives one unit, so a position in the shown text is the same position in the kept
    // text.
    return (u < 0x20 && u != u'\t') || u == 0x2028 || u == 0x2029 ? u' ' : u;
}

QString shownSlice(const QString& text, qsizetype from, qsizetype to)
{
    QString slice = text.mid(from, to - from);
    for (QChar& c : slice) {
        c = QChar(shown(c.unicode()));
    }
    return slice;
}

// The next cluster boundary after `position`, or the one before it, looked for in the text
// around it as the field shows it.
qsizetype clusterBoundary(const QString& s, qsizetype position, bool forward)
{
    const qsizetype from = std::max<qsizetype>(0, position - kClusterWindow);
    const qsizetype to = std::min(s.size(), position + kClusterWindow);
    // With blanks in place of CR and LF the finder sees two clusters; the raw pair would count as
    // one.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shownSlice(s, from, to));
    // The finder counts within the slice: position 100 gives from = 36 and a start at 64, and a
    // boundary found at 66 comes back as 102.
    finder.setPosition(static_cast<int>(position - from));
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    // With no boundary found, the edge of the window is the answer, which still lies within the
    // text.
    return found < 0 ? (forward ? to : from) : from + found;
}

// A control character counts as white because it is shown as a blank. The index must lie within
// the text.
bool isWhite(const QString& text, qsizetype i)
{
    return QChar::isSpace(shown(text.at(i).unicode()));
}

// The characters at which a word move stops on its own, as a line edit's text layout has them.
bool isWordSeparator(const QString& text, qsizetype i)
{
    // An underscore is not among these, so foo_bar is crossed as one word, while foo-bar takes
    // three moves: to 3, to 4 and to 7.
    switch (text.at(i).unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

}  // namespace

// The listener is not owned and is called without a null check, so it must be there for as long as
// this control makes changes.
LineControl::LineControl(LineListener* listener) : listener_(listener) {}

// ---- caret stops and words

qsizetype LineControl::nextCursorPosition(qsizetype position) const
{
    const QString& s = text();
    const qsizetype n = s.size();
    // Where there is nowhere to go, the position comes back unchanged, which del() reads as
    // nothing to delete.
    if (position < 0 || position >= n) {
        return position;
    }
    // Nothing below the combining marks joins its neighbour.
    if (s.at(position).unicode() < 0x300 && (position + 1 >= n || s.at(position + 1).unicode() < 0x300)) {
        return position + 1;
    }
    // An `e` followed by U+0301 gets here: from 0 the answer is 2, so one step takes the letter
    // and its mark together.
    return clusterBoundary(s, position, true);
}

qsizetype LineControl::previousCursorPosition(qsizetype position) const
{
    const QString& s = text();
    const qsizetype n = s.size();
    if (position <= 0 || position > n) {
        return position;
    }
    // The test for 1 has to come first, because the other one looks two characters back.
    if (position == 1 || (s.at(position - 1).unicode() < 0x300 && s.at(position - 2).unicode() < 0x300)) {
        return position - 1;
    }
    return clusterBoundary(s, position, false);
}

qsizetype LineControl::nextWordPosition(qsizetype position) const
{
    const QString& s = text();
    const qsizetype n = s.size();
    if (position < 0 || position >= n) {
        return position;
    }
    if (isWordSeparator(s, position)) {
        ++position;
        while (position < n && isWordSeparator(s, position)) {
            ++position;
        }
    } else {
        while (position < n && !isWhite(s, position) && !isWordSeparator(s, position)) {
            ++position;
        }
    }
    while (position < n && isWhite(s, position)) {
        ++position;
    }
    return position;
}

// The mirror of nextWordPosition(): blanks before the position go first, then one word or one run
// of separators, so it stops at a word's start. In "foo.bar  baz" it goes from 9 to 4, then to 3,
// then to 0.
qsizetype LineControl::previousWordPosition(qsizetype position) const
{
    const QString& s = text();
    if (position <= 0 || position > s.size()) {
        return position;
    }
    while (position > 0 && isWhite(s, position - 1)) {
        --position;
    }
    if (position > 0 && isWordSeparator(s, position - 1)) {
        --position;
        while (position > 0 && isWordSeparator(s, position - 1)) {
            --position;
        }
    } else {
        while (position > 0 && !isWhite(s, position - 1) && !isWordSeparator(s, position - 1)) {
            --position;
        }
    }
    return position;
}

// ---- the text

void LineControl::replaceText(qsizetype position, qsizetype length, const QString& inserted)
{
    if (length == 0 && inserted.isEmpty()) {
        return;
    }
    // Taken before the replacement, as the listener is told what stood there. It is called at
    // once, and while it runs after an insertion or a removed selection, cursor_ and the selection
    // still have their earlier values.
    const QString removed = text().mid(position, length);
    text_.replace(position, length, inserted);
    listener_->textWasEdited(position, removed, inserted);
}

void LineControl::setText(const QString& text)
{
    // A conversion belongs to the old text, so the input method is told to drop it before the new
    // text comes in.
    if (composeMode()) {
        QGuiApplication::inputMethod()->reset();
        preedit_.clear();
        preeditFormats_.clear();
        preeditCursor_ = 0;
    }
    internalSetText(text, false);
}

// Goes round replaceText() and the history: the listener gets the whole old text in one call, and
// only when the new one differs from it.
void LineControl::internalSetText(const QString& text, bool edited)
{
    internalDeselect();
    const QString old = this->text();
    text_.setText(text);
    // The runs hold positions in the old text and would be wrong in the new one, so they go even
    // when both texts are equal.
    history_.clear();
    cursor_ = text.size();
    textDirty_ = old != text;
    if (textDirty_) {
        listener_->textWasReplaced(old);
    }
    finishChange(edited);
}

// Unlike setText(""), this removes the text as a selection, so it can be undone. The separator
// keeps what is typed next out of that undo step, and the listener hears of a change not made by
// the user.
void LineControl::clear()
{
    selectionStart_ = 0;
    selectionEnd_ = size();
    removeSelectedText();
    separate();
    finishChange(false);
}

QString LineControl::selectedText() const
{
    return hasSelectedText() ? text().mid(selectionStart_, selectionEnd_ - selectionStart_) : QString();
}

qsizetype LineControl::anchor() const
{
    if (!hasSelectedText()) {
        return cursor_;
    }
    // The caret stands at one end and the anchor is the other: with 2 to 5 selected and the caret
    // at 2, the anchor is 5.
    return cursor_ == selectionStart_ ? selectionEnd_ : selectionStart_;
}

// Only notes that a selection went away; the notice waits for finishChange() or moveCursor(). An
// earlier pending note is kept.
void LineControl::internalDeselect()
{
    selectionDirty_ = selectionDirty_ || selectionEnd_ > selectionStart_;
    selectionStart_ = selectionEnd_ = 0;
}

void LineControl::internalInsert(const QString& s)
{
    if (hasSelectedText()) {
        history_.addSelection(place());
    }
    // The place recorded is the one before the insertion, so this has to come before cursor_
    // moves.
    history_.addInserted(cursor_, s, place());
    replaceText(cursor_, 0, s);
    cursor_ += s.size();
    textDirty_ = true;
}

// Removes the one character after the caret in both cases. `backspace` only chooses the kind of
// history step, so backspace() steps the caret back before it calls this.
void LineControl::internalDelete(bool backspace)
{
    if (cursor_ >= size()) {
        return;
    }
    if (hasSelectedText()) {
        history_.addSelection(place());
    }
    const QChar c = text().at(cursor_);
    if (backspace) {
        history_.addRemoved(cursor_, c, place());
    } else {
        history_.addDeleted(cursor_, c, place());
    }
    replaceText(cursor_, 1, QString());
    textDirty_ = true;
}

// Leaves the text alone when the range is empty or ends beyond the text. It sends no selection or
// caret notice itself, so callers end with finishChange().
void LineControl::removeSelectedText()
{
    if (selectionStart_ >= selectionEnd_ || selectionEnd_ > size()) {
        return;
    }
    const qsizetype length = selectionEnd_ - selectionStart_;
    history_.addRemovedSelection(text().mid(selectionStart_, length), place());
    replaceText(selectionStart_, length, QString());
    // A caret inside or at the end of the range falls to its start, one behind it moves back by
    // the whole length. With 2 to 5 removed, 3 and 5 become 2, and 8 becomes 5.
    if (cursor_ > selectionStart_) {
        cursor_ -= std::min(cursor_, selectionEnd_) - selectionStart_;
    }
    internalDeselect();
    textDirty_ = true;
}

// Sends the gathered notices in a fixed order: text, selection, caret. Each flag is lowered before
// its call, so a listener that edits from within the call does not set off the same notice again.
bool LineControl::finishChange(bool edited)
{
    if (textDirty_) {
        textDirty_ = false;
        listener_->textWasChanged(edited);
    }
    if (selectionDirty_) {
        selectionDirty_ = false;
        listener_->selectionWasChanged();
    }
    emitCursorPositionChanged();
    return true;
}

void LineControl::emitCursorPositionChanged()
{
    // Compared with what was last told, not with the last step, so a caret that went away and came
    // back within one edit is not reported. The first notice gives -1 as the old place.
    if (cursor_ != lastCursor_) {
        const qsizetype old = lastCursor_;
        lastCursor_ = cursor_;
        listener_->cursorWasMoved(static_cast<int>(old), static_cast<int>(cursor_));
    }
}

// ---- edits

void LineControl::insert(const QString& s)
{
    // The selection goes first, which leaves the caret at its start, where the new text belongs.
    // The history undoes both together.
    removeSelectedText();
    internalInsert(s);
    finishChange();
}

void LineControl::backspace()
{
    if (hasSelectedText()) {
        removeSelectedText();
    } else if (cursor_ > 0) {
        // A surrogate pair goes whole; a letter's marks go one by one, as a line edit takes them.
        --cursor_;
        // With a pair at 0 and 1 and the caret at 2, the low half goes at 1, then the high half at
        // 0. The history joins the two into one run, in the right order.
        if (cursor_ > 0 && text().at(cursor_).isLowSurrogate() && text().at(cursor_ - 1).isHighSurrogate()) {
            internalDelete(true);
            --cursor_;
        }
        internalDelete(true);
    }
    finishChange();
}

void LineControl::del()
{
    if (hasSelectedText()) {
        removeSelectedText();
    } else {
        // The count is taken once, before the text shrinks. Each round removes the character at
        // the same caret place, so a letter with one combining mark takes two rounds and makes one
        // run in the history.
        for (qsizetype n = nextCursorPosition(cursor_) - cursor_; n > 0; --n) {
            internalDelete(false);
        }
    }
    finishChange();
}

void LineControl::deleteSelected()
{
    if (!hasSelectedText()) {
        return;
    }
    removeSelectedText();
    // Without this separator, text typed next would be undone together with the removal.
    separate();
    finishChange();
}

// Sets no separator afterwards, unlike deleteSelected(), so an insertion that follows directly can
// share its undo step.
void LineControl::removeSelection()
{
    removeSelectedText();
    finishChange();
}

void LineControl::undo()
{
    stepHistory(false);
}

void LineControl::redo()
{
    stepHistory(true);
}

void LineControl::stepHistory(bool forward)
{
    if (forward ? isRedoAvailable() : isUndoAvailable()) {
        // Done before place() is read, so that the old selection's end is noted as a change and
        // the history starts from an empty one.
        internalDeselect();
        LineHistory::Place p = place();
        // Goes to replaceText() and not to internalInsert() or internalDelete(), which would
        // record the undo as a new edit.
        const auto edit = [this](qsizetype at, qsizetype length, const QString& s) { replaceText(at, length, s); };
        if (forward) {
            history_.redo(p, edit);
        } else {
            history_.undo(p, edit);
        }
        cursor_ = p.caret;
        selectionStart_ = p.selectionStart;
        selectionEnd_ = p.selectionEnd;
        textDirty_ = true;
        // Here the caret's notice goes out before the text's; finishChange() then finds the caret
        // already told.
        emitCursorPositionChanged();
    }
    finishChange();
}

// ---- the caret and the selection

void LineControl::moveCursor(qsizetype position, bool mark)
{
    // A conversion has to be settled first, as it stands at the caret that is about to move.
    commitPreedit();
    if (position != cursor_) {
        // Typing after a move is a new undo step, while a move to the same place does not break
        // the run.
        separate();
    }
    if (mark) {
        // The end away from the caret stays fixed. With 2 to 5 selected and the caret at 5, a
        // marked move to 1 starts from 2 and selects 1 to 2.
        qsizetype from = cursor_;
        if (selectionEnd_ > selectionStart_ && cursor_ == selectionStart_) {
            from = selectionEnd_;
        } else if (selectionEnd_ > selectionStart_ && cursor_ == selectionEnd_) {
            from = selectionStart_;
        }
        selectionStart_ = std::min(from, position);
        selectionEnd_ = std::max(from, position);
    } else {
        internalDeselect();
    }
    cursor_ = position;
    // A marked move is told even when the range came out the same. The flag is lowered here so
    // that the next finishChange() does not tell it twice.
    if (mark || selectionDirty_) {
        selectionDirty_ = false;
        listener_->selectionWasChanged();
    }
    emitCursorPositionChanged();
}

// The sign of `length` says where the caret goes: (2, 3) and (5, -3) both select 2 to 5, with the
// caret at 5 and at 2. The range is cut at the text's ends, and a start outside the text changes
// no selection.
void LineControl::setSelection(qsizetype start, qsizetype length)
{
    commitPreedit();
    if (start < 0 || start > size()) {
        return;
    }
    if (length > 0) {
        if (start == selectionStart_ && start + length == selectionEnd_ && cursor_ == selectionEnd_) {
            return;
        }
        selectionStart_ = start;
        selectionEnd_ = std::min(start + length, size());
        cursor_ = selectionEnd_;
    } else if (length < 0) {
        if (start == selectionEnd_ && start + length == selectionStart_ && cursor_ == selectionStart_) {
            return;
        }
        selectionStart_ = std::max<qsizetype>(start + length, 0);
        selectionEnd_ = start;
        cursor_ = selectionStart_;
    } else if (selectionStart_ != selectionEnd_) {
        selectionStart_ = selectionEnd_ = 0;
        cursor_ = start;
    } else {
        // There was no selection and there is none now, so only the caret is told.
        cursor_ = start;
        emitCursorPositionChanged();
        return;
    }
    listener_->selectionWasChanged();
    emitCursorPositionChanged();
}

void LineControl::setCursorPosition(qsizetype position)
{
    // A position beyond the end is ignored, while a negative one means the start.
    if (position <= size()) {
        moveCursor(std::max<qsizetype>(0, position));
    }
}

// Only one of the loops runs, by the sign of `steps`. The steps are worked out first and made as
// one move, so the listener hears of one caret move however many there are.
void LineControl::cursorForward(bool mark, int steps)
{
    qsizetype c = cursor_;
    for (; steps > 0; --steps) {
        c = nextCursorPosition(c);
    }
    for (; steps < 0; ++steps) {
        c = previousCursorPosition(c);
    }
    moveCursor(c, mark);
}

void LineControl::selectAll()
{
    // With all three at 0 the marked move starts from 0; otherwise it would extend from the old
    // caret or anchor.
    selectionStart_ = selectionEnd_ = cursor_ = 0;
    moveCursor(size(), true);
}

void LineControl::deselect()
{
    internalDeselect();
    finishChange();
}

// Looks back from one past `position`, so that a word's first character finds its own word and not
// the one before. In "foo bar", position 5 selects 4 to 7.
void LineControl::selectWordAtPos(qsizetype position)
{
    qsizetype next = position + 1;
    if (next > size()) {
        --next;
    }
    const qsizetype start = previousWordPosition(next);
    moveCursor(start, false);
    qsizetype stop = nextWordPosition(start);
    // nextWordPosition() also crosses the blanks behind the word: for position 1 in "foo bar" it
    // gives 4, and this brings it back to 3.
    while (stop > position && text().at(stop - 1).isSpace()) {
        --stop;
    }
    moveCursor(stop, true);
}

// ---- the clipboard

void LineControl::copy(QClipboard::Mode mode) const
{
    const QString t = selectedText();
    // With nothing selected the clipboard keeps what it has.
    if (!t.isEmpty()) {
        QGuiApplication::clipboard()->setText(t, mode);
    }
}

void LineControl::paste(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    // An empty clipboard still removes a selection. The separators on both sides make the paste an
    // undo step of its own.
    if (!clip.isEmpty() || hasSelectedText()) {
        separate();
        insert(clip);
        separate();
    }
}

// ---- input methods

void LineControl::commitPreedit()
{
    if (!composeMode()) {
        return;
    }
    // The input method may answer with an event during this call, and processInputMethodEvent()
    // then ends the conversion. What is still there afterwards is dropped without entering the
    // text.
    QGuiApplication::inputMethod()->commit();
    if (!composeMode()) {
        return;
    }
    preeditCursor_ = 0;
    preedit_.clear();
    preeditFormats_.clear();
    listener_->lookWasChanged();
}

void LineControl::processInputMethodEvent(QInputMethodEvent* e)
{
    // As a line edit takes it: a new commit or conversion first takes the selection away; the
    // replacement is counted from the caret.
    const QString& commit = e->commitString();
    // An event that repeats the same conversion, perhaps with another caret in it, is no input and
    // leaves the selection in place.
    const bool gettingInput = !commit.isEmpty() || e->preeditString() != preedit_ || e->replacementLength() > 0;
    bool cursorChanged = false;
    bool selectionChange = false;
    // A selection is counted from the start of the surrounding text that the input method was
    // given before this event, as inputMethodQuery() gave it.
    const qsizetype origin = surrounding().first;
    if (gettingInput) {
        removeSelectedText();
    }
    // Where the caret belongs when nothing is committed. With the caret at 10 and two characters
    // replaced from -5, 5 to 7 goes away and the caret's old place becomes 8.
    qsizetype c = cursor_;
    if (e->replacementStart() <= 0) {
        c += commit.size() - std::min(-e->replacementStart(), e->replacementLength());
    }
    // A place beyond the end is the end: nothing pads the text with blanks.
    cursor_ = std::clamp<qsizetype>(cursor_ + e->replacementStart(), 0, size());
    if (e->replacementLength() > 0) {
        // The replaced range is made the selection for a moment, so that its removal goes through
        // the history like any other.
        selectionStart_ = cursor_;
        selectionEnd_ = selectionStart_ + e->replacementLength();
        removeSelectedText();
    }
    if (!commit.isEmpty()) {
        internalInsert(commit);
        cursorChanged = true;
    } else {
        cursor_ = std::clamp<qsizetype>(c, 0, size());
    }
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type != QInputMethodEvent::Selection) {
            continue;
        }
        // The caret goes to the far end of the range, which lies before its start when the length
        // is negative. With an origin of 44, start 6 and length -2 select 48 to 50 with the caret
        // at 48.
        cursor_ = std::clamp<qsizetype>(origin + a.start + a.length, 0, size());
        if (a.length != 0) {
            selectionStart_ = std::max<qsizetype>(0, std::min<qsizetype>(origin + a.start, size()));
            selectionEnd_ = cursor_;
            if (selectionEnd_ < selectionStart_) {
                std::swap(selectionStart_, selectionEnd_);
            }
            selectionChange = true;
        } else {
            selectionChange = selectionChange || selectionStart_ != selectionEnd_;
            selectionStart_ = selectionEnd_ = 0;
        }
        cursorChanged = true;
    }
    preedit_ = e->preeditString();
    // Without a Cursor attribute the caret is shown at the conversion's end; one with length 0
    // hides it.
    preeditCursor_ = static_cast<int>(preedit_.size());
    hideCursor_ = false;
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = a.start;
            hideCursor_ = a.length == 0;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid()) {
                preeditFormats_.append({a.start, a.length, format});
            }
        }
    }
    listener_->lookWasChanged();
    if (cursorChanged) {
        emitCursorPositionChanged();
    }
    if (gettingInput) {
        finishChange();
    }
    // The attributes set the range directly and not through selectionDirty_, so finishChange()
    // does not know of it.
    if (selectionChange) {
        listener_->selectionWasChanged();
    }
}

std::pair<qsizetype, qsizetype> LineControl::surrounding() const
{
    // An input method needs the words around the caret, not a megabyte.
    const QString& s = text();
    qsizetype from = std::max<qsizetype>(0, cursor_ - kSurrounding);
    qsizetype to = std::min(size(), cursor_ + kSurrounding);
    // A cut between the halves of a surrogate pair is moved out by one, so that the slice holds
    // whole characters. With the caret at 300 in a long text the slice starts at 44, or at 43 if
    // 44 is a low half.
    if (from > 0 && s.at(from).isLowSurrogate()) {
        --from;
    }
    if (to < size() && s.at(to).isLowSurrogate()) {
        ++to;
    }
    return {from, to};
}

QVariant LineControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [from, to] = surrounding();
    switch (query) {
    case Qt::ImCursorPosition:
        // Counted from the slice's start, to match ImSurroundingText: a caret at 300 with a slice
        // from 44 is 256. ImAbsolutePosition counts from the start of the whole text.
        return static_cast<int>(cursor_ - from);
    case Qt::ImAnchorPosition: {
        // Both ends are -1 when nothing is selected, so equal ends mean that the anchor is the
        // caret.
        const qsizetype a = selectionStart() == selectionEnd() ? cursor_
                            : selectionStart() == cursor_      ? selectionEnd()
                                                               : selectionStart();
        // An anchor outside the slice is given as its nearer edge: with 0 to 300 selected and the
        // caret at 300, it is 0 in a slice from 44.
        return static_cast<int>(std::clamp(a, from, to) - from);
    }
    case Qt::ImSurroundingText:
        return text().mid(from, to - from);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return std::numeric_limits<int>::max();
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(cursor_);
    case Qt::ImTextBeforeCursor:
        return text().mid(from, cursor_ - from);
    case Qt::ImTextAfterCursor:
        return text().mid(cursor_, to - cursor_);
    case Qt::ImReadOnly:
        return false;
    default:
        return {};
    }
}

}  // namespace editor
