#include "edit_control.h"

#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QTextCharFormat>

#include <algorithm>
#include <cstring>

namespace editor {

namespace {

// Around the caret, what an input method sees of the line.
constexpr qsizetype kSurrounding = 256;

}  // namespace

EditControl::EditControl(EditView* view, QObject* parent) : QObject(parent), view_(view) {}

NewText EditControl::setText(const QString& code)
{
    // A composition changes the text around a field's place; the rest, often one long line of
    // list entries, is the same as before.
    const QString& old = text_.text();
    const qsizetype shorter = std::min(old.size(), code.size());
    const char16_t* a = reinterpret_cast<const char16_t*>(old.constData());
    const char16_t* b = reinterpret_cast<const char16_t*>(code.constData());
    // Compared a block at a time first: megabytes of equal text go by at memcmp's speed.
    constexpr qsizetype kBlock = 2048;
    qsizetype prefix = 0;
    while (prefix + kBlock <= shorter && std::memcmp(a + prefix, b + prefix, kBlock * sizeof(char16_t)) == 0) {
        prefix += kBlock;
    }
    prefix = std::mismatch(a + prefix, a + shorter, b + prefix).first - a;
    qsizetype suffix = 0;
    const char16_t* aEnd = a + old.size();
    const char16_t* bEnd = b + code.size();
    while (suffix + kBlock <= shorter - prefix &&
           std::memcmp(aEnd - suffix - kBlock, bEnd - suffix - kBlock, kBlock * sizeof(char16_t)) == 0) {
        suffix += kBlock;
    }
    while (suffix < shorter - prefix && aEnd[-1 - suffix] == bEnd[-1 - suffix]) {
        ++suffix;
    }
    const qsizetype removed = old.size() - prefix - suffix;
    const LineSpan span = text_.setText(code, prefix, suffix);
    history_.clear();
    preedit_.clear();
    caret_ = anchor_ = announcedCaret_ = announcedAnchor_ = 0;
    wantedX_ = -1;
    chosenWord_ = chosenParagraph_ = {0, 0};
    return {prefix, removed, code.size() - prefix - suffix, span};
}

QString EditControl::selectedText() const
{
    const auto [from, to] = selection();
    return text_.text().mid(from, to - from);
}

void EditControl::setSelection(qsizetype anchor, qsizetype caret)
{
    place(anchor, caret);
    announceSelection();
}

void EditControl::place(qsizetype anchor, qsizetype caret)
{
    anchor_ = caretStopAt(anchor);
    caret_ = caretStopAt(caret);
}

qsizetype EditControl::offTheBreak(qsizetype position) const
{
    position = std::clamp<qsizetype>(position, 0, text_.size());
    // An edit can bring a lone CR and a lone LF together: the caret goes after the CR LF they
    // make, on the line it was on, and the next key keeps the pair whole.
    const QString& s = text_.text();
    if (position > 0 && position < s.size() && s.at(position - 1) == u'\r' && s.at(position) == u'\n') {
        return position + 1;
    }
    return position;
}

qsizetype EditControl::caretStopAt(qsizetype position) const
{
    // Places from outside (a screen reader, an input method) may fall inside a character.
    return text_.stopAtOrBefore(offTheBreak(position));
}

void EditControl::placeAfterEdit(qsizetype position)
{
    // Right after what went in, as in a plain text view, even where a combining mark after it
    // now joins what was typed.
    anchor_ = caret_ = offTheBreak(position);
}

void EditControl::announceSelection()
{
    if (!selectionPending()) {
        return;
    }
    announcedCaret_ = caret_;
    announcedAnchor_ = anchor_;
    emit selectionChanged();
}

void EditControl::select(qsizetype anchor, qsizetype caret)
{
    history_.endMerge();
    wantedX_ = -1;
    setSelection(anchor, caret);
    if (view_ != nullptr) {
        view_->revealCaret();
    }
}

void EditControl::moveCaret(qsizetype position, bool keepAnchor)
{
    moveTo(position, keepAnchor);
}

void EditControl::moveTo(qsizetype position, bool keepAnchor, bool keepX)
{
    if (!keepX) {
        wantedX_ = -1;
    }
    history_.endMerge();
    setSelection(keepAnchor ? anchor_ : position, position);
    if (view_ != nullptr) {
        view_->revealCaret();
    }
}

void EditControl::moveLine(int direction, bool keepAnchor)
{
    const int line = text_.lineAt(caret_);
    const int target = line + direction;
    if (target < 0 || target >= text_.lineCount()) {
        // Up on the first line and down on the last go nowhere, and the selection stays; with
        // Shift they select to the start or the end. Either way the key ends a run of typing,
        // as every caret key does.
        if (keepAnchor) {
            moveTo(direction < 0 ? 0 : text_.size(), true);
        }
        history_.endMerge();
        return;
    }
    if (view_ == nullptr) {
        return;
    }
    if (wantedX_ < 0) {
        wantedX_ = view_->caretX(caret_);
    }
    moveTo(view_->positionAtX(target, wantedX_), keepAnchor, true);
}

void EditControl::turnPage(int direction, bool keepAnchor)
{
    if (view_ == nullptr) {
        return;
    }
    const int target = view_->turnPage(direction);
    if (target == text_.lineAt(caret_)) {
        history_.endMerge();
        return;  // the caret cannot move: the selection stays
    }
    if (wantedX_ < 0) {
        wantedX_ = view_->caretX(caret_);
    }
    moveTo(view_->positionAtX(target, wantedX_), keepAnchor, true);
}

void EditControl::edit(qsizetype position, qsizetype length, const QString& text, EditHistory::Kind kind,
                       qsizetype caret, qsizetype undoCaret)
{
    const QString removed = text_.text().mid(position, length);
    if (removed.isEmpty() && text.isEmpty()) {
        return;
    }
    history_.record(position, removed, text, kind, undoCaret);
    const LineSpan lines = text_.replace(position, length, text);
    followEdit(position, length, text.size());
    placeAfterEdit(caret >= 0 ? caret : position + text.size());
    wantedX_ = -1;
    emit textReplaced(position, removed, text, lines);
    announceSelection();
    if (view_ != nullptr) {
        view_->revealCaret();
    }
}

void EditControl::replay(qsizetype position, const QString& removed, const QString& inserted, qsizetype caret)
{
    const LineSpan lines = text_.replace(position, removed.size(), inserted);
    followEdit(position, removed.size(), inserted.size());
    placeAfterEdit(caret >= 0 ? caret : position + inserted.size());
    wantedX_ = -1;
    emit textReplaced(position, removed, inserted, lines);
    announceSelection();
    if (view_ != nullptr) {
        view_->revealCaret();
    }
}

void EditControl::replaceRange(qsizetype position, qsizetype length, const QString& text)
{
    position = std::clamp<qsizetype>(position, 0, text_.size());
    length = std::clamp<qsizetype>(length, 0, text_.size() - position);
    // A range that would cut a character takes it whole.
    const qsizetype from = length == 0 ? caretStopAt(position) : text_.stopAtOrBefore(position);
    const qsizetype to = length == 0 ? from : text_.stopAtOrAfter(position + length);
    edit(from, to - from, text, EditHistory::Kind::Apart);
}

void EditControl::insert(const QString& text, EditHistory::Kind kind)
{
    const auto [from, to] = selection();
    // Typing over a selection is a step of its own that the typing after it goes on in.
    const bool typedOver = from != to && kind == EditHistory::Kind::Typing;
    edit(from, to - from, text, typedOver ? EditHistory::Kind::Block : kind);
}

void EditControl::deleteSelection()
{
    const auto [from, to] = selection();
    if (from != to) {
        edit(from, to - from, QString(), EditHistory::Kind::Block);
    }
}

void EditControl::deleteOr(qsizetype from, qsizetype to, EditHistory::Kind kind)
{
    if (hasSelection()) {
        deleteSelection();
    } else if (from < to) {
        edit(from, to - from, QString(), kind);
    }
}

void EditControl::undo()
{
    // Undoing an edit puts back what it removed in place of what it inserted. The texts are
    // copies: the history entry they come from may change meanwhile.
    if (const EditHistory::Edit* e = history_.undo()) {
        const EditHistory::Edit step = *e;
        replay(step.position, step.inserted, step.removed, step.undoCaret);
    }
}

void EditControl::redo()
{
    if (const EditHistory::Edit* e = history_.redo()) {
        const EditHistory::Edit step = *e;
        replay(step.position, step.removed, step.inserted);
    }
}

void EditControl::selectAll()
{
    history_.endMerge();
    wantedX_ = -1;
    setSelection(0, text_.size());
}

void EditControl::copy(QClipboard::Mode mode) const
{
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text, mode);
    }
}

void EditControl::cut()
{
    copy();
    deleteSelection();
}

void EditControl::paste(QClipboard::Mode mode)
{
    const QString text = QGuiApplication::clipboard()->text(mode);
    if (!text.isEmpty()) {
        insert(text, EditHistory::Kind::Apart);
    }
}

void EditControl::pasteSelectionAt(qsizetype position)
{
    moveTo(position, false);
    paste(QClipboard::Selection);
    history_.endMerge();
}

void EditControl::drop(qsizetype at, const QString& text, bool moveOwn)
{
    const auto [from, to] = selection();
    // Undone, a move puts the caret back where the text was dropped.
    const qsizetype undoCaret = at != from ? at : -1;
    if (moveOwn && at >= from && at <= to) {
        // Dropped onto itself: the text stays, and the caret goes after it, as after any drop.
        edit(from, to - from, text, EditHistory::Kind::Block, -1, undoCaret);
    } else {
        if (moveOwn) {
            // The text leaves its place first; a drop after it lands that much earlier.
            edit(from, to - from, QString(), EditHistory::Kind::Block, -1, undoCaret);
            if (at > to) {
                at -= to - from;
            }
        }
        edit(at, 0, text, EditHistory::Kind::Block);
    }
    history_.endMerge();
}

// ---- input methods

void EditControl::inputMethod(QInputMethodEvent* e)
{
    // As Qt's own text views take it: a new commit or conversion first takes the selection
    // away; the replacement is counted from the caret, which then stays with the text it stood
    // after; all in one step of the undo history.
    const QString& commit = e->commitString();
    const qsizetype caretBefore = caret_;
    const bool replaces = !commit.isEmpty() || e->replacementLength() > 0;
    if (replaces || e->preeditString() != preedit_) {
        const auto [from, to] = selection();
        const qsizetype removed = to - from;
        // Where the replacement stands once the selection is gone; a start outside the text
        // leaves it at the caret, an end outside it replaces nothing.
        const qsizetype size = text_.size() - removed;
        qsizetype start = from;
        qsizetype end = from;
        if (replaces) {
            start = from + e->replacementStart();
            if (start < 0 || start > size) {
                start = from;
            }
            end = start + e->replacementLength();
            if (end < start || end > size) {
                end = start;
            }
        }
        const bool touches = start <= from && from <= end;
        if (!touches) {
            // Apart from the selection: that goes first, in a step of its own.
            deleteSelection();
        } else if (end > from) {
            end += removed;
        } else {
            end = to;
        }
        // Whole characters only, where the input method names a place other than the caret.
        const bool nothingReplaced = end == start;
        if (start != from) {
            start = text_.stopAtOrBefore(start);
        }
        end = nothingReplaced ? start : end != from ? text_.stopAtOrAfter(end) : end;
        const qsizetype caret = from < start ? from
                                : from > end ? from + commit.size() - (end - start)
                                             : start + commit.size();
        // Made away from the caret, the step gives the caret back its place when undone.
        const qsizetype first = removed > 0 ? from : start;
        edit(start, end - start, commit, EditHistory::Kind::Block, caret, first != caretBefore ? caretBefore : -1);
    }
    preedit_ = e->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = a.length > 0 ? a.start : -1;
        } else if (a.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(a.value).toCharFormat();
            if (format.isValid()) {
                preeditFormats_.append({a.start, a.length, format});
            }
        } else if (a.type == QInputMethodEvent::Selection) {
            // Counted from the start of the surrounding text, as inputMethodQuery() gives it.
            // Not a move of the user's: typing after it may go on in the same undo step.
            const qsizetype origin = surrounding().first;
            wantedX_ = -1;
            setSelection(origin + a.start, origin + a.start + a.length);
            if (view_ != nullptr) {
                view_->revealCaret();
            }
        }
    }
}

std::pair<qsizetype, qsizetype> EditControl::surrounding() const
{
    // A slice of the caret's line: an input method needs the words around the caret, not a
    // megabyte.
    const int line = text_.lineAt(caret_);
    qsizetype from = std::max(text_.lineStart(line), caret_ - kSurrounding);
    qsizetype to = std::min(text_.lineEnd(line), caret_ + kSurrounding);
    while (from > text_.lineStart(line) && !text_.isCaretStop(from)) {
        --from;
    }
    while (to < text_.lineEnd(line) && !text_.isCaretStop(to)) {
        ++to;
    }
    return {from, to};
}

QVariant EditControl::inputMethodQuery(Qt::InputMethodQuery query) const
{
    const auto [from, to] = surrounding();
    switch (query) {
    case Qt::ImCursorPosition:
        return static_cast<int>(caret_ - from);
    case Qt::ImAnchorPosition:
        return static_cast<int>(std::clamp(anchor_, from, to) - from);
    case Qt::ImSurroundingText:
        return text_.text().mid(from, to - from);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImAbsolutePosition:
        return static_cast<qlonglong>(caret_);
    case Qt::ImTextBeforeCursor:
        return text_.text().mid(from, caret_ - from);
    case Qt::ImTextAfterCursor:
        return text_.text().mid(caret_, to - caret_);
    case Qt::ImReadOnly:
        return false;
    default:
        return {};
    }
}

}  // namespace editor
