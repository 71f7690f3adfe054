#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace editor {

// A one-line field's undo and redo, as a line edit keeps them: every character that an edit
// inserts or removes is a step of its own kind (typed, taken by Backspace, by Delete, with a
// selection), a caret move puts a separator before the next step, and one undo takes back the
// steps down to the next separator or the next change of kind. Steps of one kind that follow
// on from each other are held as one run, so that a megabyte paste is one entry and not a
// million.
class LineHistory {
public:
    enum class Kind {
        Separator,
        Insert,
        Remove,           // Backspace: each character before the last
        Delete,           // Delete: each at the same place
        RemoveSelection,  // a selection with the caret at its end or outside it
        DeleteSelection,  // a selection with the caret at its start
        SetSelection,     // the selection that a removal took, and the caret then
    };

    struct Run {
        Kind kind = Kind::Separator;
        qsizetype position = 0;  // of the run's first character in the text; the caret for the rest
        QString characters;
        qsizetype selectionStart = 0;
        qsizetype selectionEnd = 0;
    };

    // Where the caret and the selection stand, as a line edit holds them: a selection when
    // its end lies after its start.
    struct Place {
        qsizetype caret = 0;
        qsizetype selectionStart = 0;
        qsizetype selectionEnd = 0;
    };
    // Replaces `length` characters at `position` with `inserted`.
    using Edit = std::function<void(qsizetype position, qsizetype length, const QString& inserted)>;

    void clear();
    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < runs_.size(); }

    // The next step comes after a separator, which keeps where the caret and the selection are
    // when that step comes.
    void separate() { separate_ = true; }
    // Characters inserted one after another from `position`, by Backspace (`position` is the
    // character's own), or by Delete; whatever was undone is gone from here on.
    void addInserted(qsizetype position, const QString& characters, const Place& now);
    void addRemoved(qsizetype position, QChar character, const Place& now);
    void addDeleted(qsizetype position, QChar character, const Place& now);
    // The selection [start, start + characters.size()) removed as a whole, the caret at
    // `now.caret`, which tells which of the two kinds it is.
    void addRemovedSelection(const QString& characters, const Place& now);
    // A selection that an insertion replaces without removing it first.
    void addSelection(const Place& now);

    // Take back, or make again, one group of runs; false when there was none.
    bool undo(Place& place, const Edit& edit);
    bool redo(Place& place, const Edit& edit);

private:
    // Adds a run, or lengthens the last one where the step follows on from it.
    void push(Run run, const Place& now);
    // Whether taking back `run` stops before `next`, the run below it, or making it again stops
    // before `next`, the run above it: where a line edit ends one undo or one redo.
    static bool undoStopsBefore(Kind run, Kind next);
    static bool redoStopsBefore(Kind run, Kind next);

    std::vector<Run> runs_;
    std::size_t done_ = 0;  // runs in force
    bool separate_ = false;
};

}  // namespace editor
