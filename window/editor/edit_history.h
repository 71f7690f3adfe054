#pragma once

#include <QString>

#include <vector>

namespace editor {

// The code box's undo and redo: every edit as it was made, and how many of them are in force.
// Typing on from where the last key left off, and deleting on with Backspace or Delete, joins
// the edit before, so that one undo takes the whole run back.
class EditHistory {
public:
    // One change, as undo and redo replay it: `removed` stood at `position` before, `inserted`
    // stands there after.
    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };

    void clear();
    // An edit as it is made; `merge` lets it join the edit before when both are typing (or
    // both deleting) at the same place. Whatever was undone is gone from here on.
    void record(qsizetype position, const QString& removed, const QString& inserted, bool merge);
    // A caret move or a click ends the typing that one undo takes back.
    void endMerge() { mergeable_ = false; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < edits_.size(); }
    // The edit to take back, or to make again; nothing when there is none.
    const Edit* undo();
    const Edit* redo();

private:
    std::vector<Edit> edits_;
    std::size_t done_ = 0;  // edits in force
    bool mergeable_ = false;
};

}  // namespace editor
