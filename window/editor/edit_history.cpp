#include "edit_history.h"

#include <algorithm>

namespace editor {

namespace {

bool breaksParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029);
}

bool endsParagraph(const QString& text)
{
    return breaksParagraph(text.back());
}

bool holdsParagraphBreak(const QString& text)
{
    return std::any_of(text.begin(), text.end(), breaksParagraph);
}

}  // namespace

void EditHistory::clear()
{
    edits_.clear();
    done_ = 0;
    open_ = Open::Nothing;
}

void EditHistory::record(qsizetype position, const QString& removed, const QString& inserted, Kind kind,
                         qsizetype undoCaret)
{
    edits_.resize(done_);
    Edit* last = edits_.empty() ? nullptr : &edits_.back();
    if (holdsParagraphBreak(inserted)) {
        // Text that breaks a paragraph is a step of its own, as in Qt's plain text view: it
        // joins no typing before it, and no typing after it joins it.
        kind = Kind::Apart;
    }
    if (last != nullptr && kind == Kind::Typing && open_ == Open::Typing && removed.isEmpty() &&
        last->position + last->inserted.size() == position) {
        // Typed on from where the last insertion ended.
        last->inserted += inserted;
        return;
    }
    if (kind == Kind::Deleting && endsParagraph(removed)) {
        // A paragraph's break deleted is a step of its own, as in Qt's plain text view.
        kind = Kind::Apart;
    }
    if (last != nullptr && kind == Kind::Deleting && open_ == Open::Deleting && inserted.isEmpty()) {
        if (position + removed.size() == last->position) {  // Backspace again
            last->removed.prepend(removed);
            last->position = position;
            return;
        }
        if (position == last->position) {  // Delete again
            last->removed += removed;
            return;
        }
    }
    edits_.push_back({position, removed, inserted, undoCaret});
    done_ = edits_.size();
    switch (kind) {
    case Kind::Typing:
    case Kind::Block:
        open_ = inserted.isEmpty() ? Open::Nothing : Open::Typing;
        break;
    case Kind::Deleting:
        open_ = Open::Deleting;
        break;
    case Kind::Apart:
        open_ = Open::Nothing;
        break;
    }
}

const EditHistory::Edit* EditHistory::undo()
{
    if (done_ == 0) {
        return nullptr;
    }
    open_ = Open::Nothing;
    return &edits_[--done_];
}

const EditHistory::Edit* EditHistory::redo()
{
    if (done_ >= edits_.size()) {
        return nullptr;
    }
    open_ = Open::Nothing;
    return &edits_[done_++];
}

}  // namespace editor
