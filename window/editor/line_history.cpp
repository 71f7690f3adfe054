/*
 * Keeps edits as a list of runs and plays them backwards or forwards through a function that the
 * caller gives. The first done_ runs are in force and can be undone; those above them can be made
 * again until push() drops them for a new edit. separate() only leaves a flag, which push() turns
 * into a separator when the next step comes. The runs hold plain positions, so each change of the
 * text has to be recorded here in order, or the history cleared.
 */
#include "line_history.h"

namespace editor {

void LineHistory::clear()
{
    runs_.clear();
    done_ = 0;
    separate_ = false;
}

void LineHistory::push(Run run, const Place& now)
{
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(done_), runs_.end());
    // No separator is put at the bottom or on top of another, as one left by an undo already parts
    // the steps. When one is put here, joining is skipped and the run starts anew.
    if (separate_ && done_ > 0 && runs_.back().kind != Kind::Separator) {
        runs_.push_back({Kind::Separator, now.caret, {}, now.selectionStart, now.selectionEnd});
    } else if (!runs_.empty() && runs_.back().kind == run.kind) {
        Run& last = runs_.back();
        const qsizetype end = last.position + last.characters.size();
        // Typing "c" at 5 after "ab" at 3 follows on and gives "abc" at 3. The early returns leave
        // done_ as it is, since the run count has not changed.
        if (run.kind == Kind::Insert && run.position == end) {
            last.characters += run.characters;
            separate_ = false;
            return;
        }
        // Backspace goes leftwards: after "c" taken at 4, "b" at 3 goes in front and the run
        // becomes "bc" at 3.
        if (run.kind == Kind::Remove && run.position + run.characters.size() == last.position) {
            last.characters.prepend(run.characters);
            last.position = run.position;
            separate_ = false;
            return;
        }
        // Delete stays in place while the text moves up to it, so later characters go behind.
        if (run.kind == Kind::Delete && run.position == last.position) {
            last.characters += run.characters;
            separate_ = false;
            return;
        }
    }
    separate_ = false;
    runs_.push_back(std::move(run));
    done_ = runs_.size();
}

void LineHistory::addInserted(qsizetype position, const QString& characters, const Place& now)
{
    // An empty insertion leaves no step, does not drop what could be redone, and leaves a
    // separator still waiting.
    if (!characters.isEmpty()) {
        push({Kind::Insert, position, characters, -1, -1}, now);
        done_ = runs_.size();
    }
}

void LineHistory::addRemoved(qsizetype position, QChar character, const Place& now)
{
    push({Kind::Remove, position, QString(character), -1, -1}, now);
    done_ = runs_.size();
}

void LineHistory::addDeleted(qsizetype position, QChar character, const Place& now)
{
    push({Kind::Delete, position, QString(character), -1, -1}, now);
    done_ = runs_.size();
}

void LineHistory::addSelection(const Place& now)
{
    push({Kind::SetSelection, now.caret, {}, now.selectionStart, now.selectionEnd}, now);
}

void LineHistory::addRemovedSelection(const QString& characters, const Place& now)
{
    // As a line edit removes a selection: a separator, the selection as it was, then its
    // characters, of the kind that says whether the caret stood at the selection's start.
    separate();
    addSelection(now);
    const bool caretInside = now.selectionStart <= now.caret && now.caret < now.selectionEnd;
    // Added directly and not through push(), so it is not joined to another run and stays right
    // above its selection.
    runs_.push_back(
        {caretInside ? Kind::DeleteSelection : Kind::RemoveSelection, now.selectionStart, characters, -1, -1});
    done_ = runs_.size();
}

// The order of Kind matters: those below RemoveSelection are plain steps and the separator. Plain
// steps part at a change of kind, while steps with a selection hold together down to a separator.
// So text typed over a selection, the removal and the selection come back in one undo.
bool LineHistory::undoStopsBefore(Kind run, Kind next)
{
    return next != run && next < Kind::RemoveSelection && (run < Kind::RemoveSelection || next == Kind::Separator);
}

// Steps onto the separator above a group and stops after it, not before, so the caret ends where
// the next group began. From a removed selection it goes on into the insertion that replaced it.
bool LineHistory::redoStopsBefore(Kind run, Kind next)
{
    return next != run && run < Kind::RemoveSelection && next != Kind::Separator &&
           (next < Kind::RemoveSelection || run == Kind::Separator);
}

bool LineHistory::undo(Place& place, const Edit& edit)
{
    if (!canUndo()) {
        return false;
    }
    place.selectionStart = place.selectionEnd = 0;
    while (done_ > 0) {
        // This refers into runs_, so `edit` must not record into or clear this history while it
        // runs.
        const Run& run = runs_[--done_];
        const qsizetype n = run.characters.size();
        switch (run.kind) {
        case Kind::Separator:
            // Goes on with the loop and so past the test below: a separator at the top does not
            // use up an undo.
            continue;
        case Kind::Insert:
            edit(run.position, n, QString());
            place.caret = run.position;
            break;
        case Kind::SetSelection:
            // Comes after its removed characters are back, so these places fit the text again and
            // overrule the caret set by that run.
            place.selectionStart = run.selectionStart;
            place.selectionEnd = run.selectionEnd;
            place.caret = run.position;
            break;
        case Kind::Remove:
        case Kind::RemoveSelection:
            edit(run.position, 0, run.characters);
            place.caret = run.position + n;
            break;
        case Kind::Delete:
        case Kind::DeleteSelection:
            edit(run.position, 0, run.characters);
            place.caret = run.position;
            break;
        }
        if (done_ > 0 && undoStopsBefore(run.kind, runs_[done_ - 1].kind)) {
            break;
        }
    }
    return true;
}

bool LineHistory::redo(Place& place, const Edit& edit)
{
    if (!canRedo()) {
        return false;
    }
    place.selectionStart = place.selectionEnd = 0;
    while (done_ < runs_.size()) {
        const Run& run = runs_[done_++];
        switch (run.kind) {
        case Kind::Insert:
            edit(run.position, 0, run.characters);
            place.caret = run.position + run.characters.size();
            break;
        case Kind::Separator:
        case Kind::SetSelection:
            place.selectionStart = run.selectionStart;
            place.selectionEnd = run.selectionEnd;
            place.caret = run.position;
            break;
        case Kind::Remove:
        case Kind::Delete:
        case Kind::RemoveSelection:
        case Kind::DeleteSelection:
            edit(run.position, run.characters.size(), QString());
            // The selection that the run before put back is gone with its characters, so it must
            // not be left in the result.
            place.selectionStart = place.selectionEnd = 0;
            place.caret = run.position;
            break;
        }
        if (done_ < runs_.size() && redoStopsBefore(run.kind, runs_[done_].kind)) {
            break;
        }
    }
    return true;
}

}  // namespace editor
