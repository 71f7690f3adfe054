#include "edit_history.h"

namespace editor {

void EditHistory::clear()
{
    edits_.clear();
    done_ = 0;
    mergeable_ = false;
}

void EditHistory::record(qsizetype position, const QString& removed, const QString& inserted, bool merge)
{
    edits_.resize(done_);
    Edit* last = edits_.empty() ? nullptr : &edits_.back();
    if (merge && mergeable_ && last != nullptr) {
        if (removed.isEmpty() && last->removed.isEmpty() && last->position + last->inserted.size() == position) {
            // Typed on from where the last key left off.
            last->inserted += inserted;
            return;
        }
        if (inserted.isEmpty() && last->inserted.isEmpty()) {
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
    }
    edits_.push_back({position, removed, inserted});
    done_ = edits_.size();
    mergeable_ = merge;
}

const EditHistory::Edit* EditHistory::undo()
{
    if (done_ == 0) {
        return nullptr;
    }
    mergeable_ = false;
    return &edits_[--done_];
}

const EditHistory::Edit* EditHistory::redo()
{
    if (done_ >= edits_.size()) {
        return nullptr;
    }
    mergeable_ = false;
    return &edits_[done_++];
}

}  // namespace editor
