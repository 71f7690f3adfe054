#include "edit_control.h"

#include <algorithm>

// The control under the pointer: clicks, double and triple clicks, and the selection that
// follows a drag, as Qt's plain text view selects.
namespace editor {

namespace {

bool chosen(const std::pair<qsizetype, qsizetype>& range)
{
    return range.first != range.second;
}

// A place in the text as a text cursor keeps it through an edit: before the edit it stays,
// inside what was removed it goes to the edit's place, after it it moves along, and an
// insertion at it pushes it on.
void follow(qsizetype& place, qsizetype position, qsizetype removed, qsizetype inserted)
{
    if (place < position) {
        return;
    }
    place = (place < position + removed ? position : place - removed) + inserted;
}

}  // namespace

void EditControl::pointTo(qsizetype anchor, qsizetype caret, bool reveal)
{
    history_.endMerge();
    wantedX_ = -1;
    setSelection(anchor, caret);
    if (reveal && view_ != nullptr) {
        view_->revealCaret();
    }
}

void EditControl::press(qsizetype position, qreal x, bool extend)
{
    if (!extend) {
        chosenWord_ = chosenParagraph_ = {0, 0};
        pointTo(position, position, true);
    } else {
        dragTo(position, x, true);
    }
}

void EditControl::release(qsizetype position)
{
    pointTo(position, position, false);
}

void EditControl::selectWord(qsizetype position)
{
    chosenWord_ = text_.wordAt(position);
    pointTo(chosenWord_.first, chosenWord_.second, false);
}

void EditControl::selectParagraph()
{
    chosenParagraph_ = text_.paragraphAt(caret_);
    pointTo(chosenParagraph_.first, chosenParagraph_.second, true);
}

void EditControl::dragTo(qsizetype position, qreal x, bool reveal)
{
    if (chosen(chosenParagraph_)) {
        extendByParagraph(position, reveal);
    } else if (chosen(chosenWord_)) {
        extendByWord(position, x, reveal);
    } else {
        pointTo(anchor_, position, reveal);
    }
}

void EditControl::extendByWord(qsizetype position, qreal x, bool reveal)
{
    const auto [from, to] = std::minmax(chosenWord_.first, chosenWord_.second);
    if (position >= from && position <= to) {
        pointTo(chosenWord_.first, chosenWord_.second, reveal);
        return;
    }
    // The word under the pointer, if the pointer is over it; then the selection runs from the
    // chosen word to the nearer of its ends.
    const qsizetype start = text_.startOfWord(position);
    const qsizetype end = start == position ? start : text_.endOfWord(start);
    if (start == position || end == start || text_.lineAt(start) != text_.lineAt(end) || view_ == nullptr) {
        return;
    }
    const qreal startX = view_->caretX(start);
    const qreal endX = view_->caretX(end);
    if (x < startX || x > endX) {
        return;
    }
    const qsizetype anchor = position < chosenWord_.second ? to : from;
    pointTo(anchor, x - startX < endX - x ? text_.stopAtOrBefore(start) : text_.stopAtOrAfter(end), reveal);
}

void EditControl::extendByParagraph(qsizetype position, bool reveal)
{
    const auto [from, to] = chosenParagraph_;
    if (position >= from && position <= to) {
        pointTo(from, to, reveal);
    } else if (position < to) {
        pointTo(to, text_.paragraphAt(position).first, reveal);
    } else {
        pointTo(from, text_.paragraphAt(position).second, reveal);
    }
}

void EditControl::followEdit(qsizetype position, qsizetype removed, qsizetype inserted)
{
    for (qsizetype* place :
         {&chosenWord_.first, &chosenWord_.second, &chosenParagraph_.first, &chosenParagraph_.second}) {
        follow(*place, position, removed, inserted);
    }
}

}  // namespace editor
