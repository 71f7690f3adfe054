#include "incremental_lexer.h"

#include <algorithm>

namespace catalogue {

namespace {

// The first line start in (from, limit], or 0 for none. Lines break as the code box breaks
// them: after LF, CR LF, a CR alone, U+2028 and U+2029.
std::size_t lineStartIn(std::u16string_view text, std::size_t from, std::size_t limit)
{
    for (std::size_t j = from; j < limit; ++j) {
        const char16_t c = text[j];
        if (c == u'\n' || c == 0x2028 || c == 0x2029 ||
            (c == u'\r' && (j + 1 == text.size() || text[j + 1] != u'\n'))) {
            return j + 1;
        }
    }
    return 0;
}

}  // namespace

IncrementalLexer::IncrementalLexer(std::size_t chunk) : chunk_(std::max<std::size_t>(chunk, 1))
{
    reset(0);
}

void IncrementalLexer::reset(std::size_t size)
{
    size_ = size;
    saved_.assign(1, Saved{0, LexState{}, true});
    explored_ = 0;
    firstUnchecked_ = 1;
    unchecked_ = 0;
}

void IncrementalLexer::replace(std::size_t position, std::size_t removed, std::size_t inserted)
{
    position = std::min(position, size_);
    removed = std::min(removed, size_ - position);
    size_ = size_ - removed + inserted;
    const std::size_t end = position + removed;
    // A state read up to kLexLookahead units ahead: those that read into the edit go. Those after
    // the edit move with their text and may still be right; the first of them says whether.
    const auto first = std::lower_bound(saved_.begin() + 1, saved_.end(), position,
                                        [](const Saved& s, std::size_t p) { return s.position + kLexLookahead <= p; });
    const auto after =
        std::lower_bound(first, saved_.end(), end, [](const Saved& s, std::size_t p) { return s.position < p; });
    unchecked_ -= static_cast<std::size_t>(std::count_if(first, after, [](const Saved& s) { return !s.checked; }));
    const auto index = static_cast<std::size_t>(first - saved_.begin());
    const auto erased = static_cast<std::size_t>(after - first);
    saved_.erase(first, after);
    for (std::size_t i = index; i < saved_.size(); ++i) {
        saved_[i].position = saved_[i].position - removed + inserted;
    }
    if (firstUnchecked_ >= index + erased) {
        firstUnchecked_ -= erased;
    } else if (firstUnchecked_ > index) {
        firstUnchecked_ = index;
    }
    if (index < saved_.size()) {
        if (saved_[index].checked) {
            saved_[index].checked = false;
            ++unchecked_;
        }
        firstUnchecked_ = std::min(firstUnchecked_, index);
        explored_ = explored_ - removed + inserted;
    } else {
        explored_ = saved_.back().position;  // the lines of the edited end are looked for again
    }
    if (unchecked_ == 0) {
        firstUnchecked_ = saved_.size();
    }
}

void IncrementalLexer::findUnchecked(std::size_t from)
{
    firstUnchecked_ = from;
    if (unchecked_ == 0) {
        firstUnchecked_ = saved_.size();
        return;
    }
    while (firstUnchecked_ < saved_.size() && saved_[firstUnchecked_].checked) {
        ++firstUnchecked_;
    }
}

// Lexes from the state saved at index t up to `stop`, saving a state at every line start and
// wherever a chunk's length has gone by since the last one. A stop at the next saved state
// compares with it.
void IncrementalLexer::lexOn(std::u16string_view text, std::size_t t, std::size_t stop)
{
    std::size_t p = saved_[t].position;
    LexState state = saved_[t].state;
    std::size_t last = p;
    std::size_t next = t + 1;
    const bool toSaved = next < saved_.size() && saved_[next].position == stop;
    while (p < stop) {
        const std::size_t chunkEnd = std::min(stop, last + chunk_);
        const std::size_t line = lineStartIn(text, p, chunkEnd);
        const std::size_t to = line != 0 ? line : chunkEnd;
        state = stateAfter(text, p, to, state);
        lexed_ += to - p;
        p = to;
        if (toSaved && p == stop) {
            break;
        }
        if (line != 0 || p == last + chunk_) {
            saved_.insert(saved_.begin() + static_cast<std::ptrdiff_t>(next), Saved{p, state, true});
            ++next;
            ++firstUnchecked_;
            last = p;
        }
    }
    if (!toSaved) {
        explored_ = std::max(explored_, stop);
        return;
    }
    Saved& reached = saved_[next];
    reached.checked = true;
    --unchecked_;
    if (reached.state != state) {
        // What follows was lexed from the old state: the next saved one says whether it still holds.
        reached.state = state;
        if (next + 1 < saved_.size() && saved_[next + 1].checked) {
            saved_[next + 1].checked = false;
            ++unchecked_;
        }
    }
    findUnchecked(next + 1);
}

std::size_t IncrementalLexer::settle(std::u16string_view text, std::size_t target)
{
    auto lastAtOrBefore = [&] {
        const auto it = std::upper_bound(saved_.begin(), saved_.end(), target,
                                         [](std::size_t p, const Saved& s) { return p < s.position; });
        return static_cast<std::size_t>(it - saved_.begin()) - 1;
    };
    while (firstUnchecked_ < saved_.size() && saved_[firstUnchecked_].position <= target) {
        lexOn(text, firstUnchecked_ - 1, saved_[firstUnchecked_].position);
    }
    if (firstUnchecked_ < saved_.size()) {
        // Short of the first state to check: its gap may hold new lines, a long paste.
        lexOn(text, lastAtOrBefore(), target);
    } else if (explored_ < target) {
        lexOn(text, saved_.size() - 1, target);
    }
    return lastAtOrBefore();
}

void IncrementalLexer::spans(std::u16string_view text, std::size_t from, std::size_t to, std::vector<Span>& out)
{
    if (text.size() != size_) {
        reset(text.size());
    }
    to = std::min(to, text.size());
    if (from >= to) {
        return;
    }
    const Saved start = saved_[settle(text, from)];
    lexRange(text, from, to, stateAfter(text, start.position, from, start.state), out);
    lexed_ += to - start.position;
}

std::vector<Span> IncrementalLexer::spans(std::u16string_view text, std::size_t from, std::size_t to)
{
    std::vector<Span> out;
    spans(text, from, to, out);
    return out;
}

}  // namespace catalogue
