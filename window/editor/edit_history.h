#pragma once

#include <QString>

#include <vector>

namespace editor {

// The code box's undo and redo: every edit as it was made, and how many of them are in force.
// As in Qt's plain text view, typing on from where the last insertion ended joins it (a commit
// of an input method or typing over a selection included, text that breaks a paragraph not),
// and so does deleting on with Backspace or Delete; the box also ends such a run at every caret
// key, click and paste.
class EditHistory {
public:
    // One change, as undo and redo replay it: `removed` stood at `position` before, `inserted`
    // stands there after.
    struct Edit {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        // Where undoing it leaves the caret, where that is not after the text it puts back:
        // an edit made away from the caret (an input method's replacement, a drop) gives the
        // caret back its place from before.
        qsizetype undoCaret = -1;
    };

    // How an edit may join the one before it, and the one after it join it.
    enum class Kind {
        Typing,    // a character typed with nothing selected: joins an insertion it continues
        Deleting,  // Backspace or Delete with nothing selected: joins deleting next to it
        Block,     // a step of its own; typing goes on in it where it inserted text
        Apart,     // a step of its own that nothing joins (a paste, a line break typed)
    };

    void clear();
    // An edit as it is made. Whatever was undone is gone from here on.
    void record(qsizetype position, const QString& removed, const QString& inserted, Kind kind,
                qsizetype undoCaret = -1);
    // A caret move or a click ends the run that one undo takes back.
    void endMerge() { open_ = Open::Nothing; }

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < edits_.size(); }
    // The edit to take back, or to make again; nothing when there is none.
    const Edit* undo();
    const Edit* redo();

private:
    // What the last edit lets the next one join it with.
    enum class Open { Nothing, Typing, Deleting };

    std::vector<Edit> edits_;
    std::size_t done_ = 0;  // edits in force
    Open open_ = Open::Nothing;
};

}  // namespace editor
