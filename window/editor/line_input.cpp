// What a line control trades with the rest of the desktop: the clipboard, and an input
// method's conversions, commits and questions about the text around the caret. The keys are in
// line_keys.cpp, the text, caret and undo in line_control.cpp.
#include "line_control.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

#include <algorithm>
#include <limits>

namespace editor {

namespace {

// Around the caret, what an input method sees of the text.
constexpr qsizetype kSurrounding = 256;

}  // namespace

// ---- the clipboard

void LineControl::copy(QClipboard::Mode mode) const
{
    const QString t = selectedText();
    if (!t.isEmpty()) {
        QGuiApplication::clipboard()->setText(t, mode);
    }
}

void LineControl::paste(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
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
    const bool gettingInput = !commit.isEmpty() || e->preeditString() != preedit_ || e->replacementLength() > 0;
    bool cursorChanged = false;
    bool selectionChange = false;
    // A selection is counted from the start of the surrounding text that the input method was
    // given before this event, as inputMethodQuery() gave it.
    const qsizetype origin = surrounding().first;
    if (gettingInput) {
        removeSelectedText();
    }
    qsizetype c = cursor_;
    if (e->replacementStart() <= 0) {
        c += commit.size() - std::min(-e->replacementStart(), e->replacementLength());
    }
    // A place beyond the end is the end: nothing pads the text with blanks.
    cursor_ = std::clamp<qsizetype>(cursor_ + e->replacementStart(), 0, size());
    if (e->replacementLength() > 0) {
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
        return static_cast<int>(cursor_ - from);
    case Qt::ImAnchorPosition: {
        const qsizetype a = selectionStart() == selectionEnd() ? cursor_
                            : selectionStart() == cursor_      ? selectionEnd()
                                                               : selectionStart();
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
