#pragma once

#include "snippet_lexer.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace catalogue {

// Keeps the lexer's state where each line starts and every `chunk` units along a longer line,
// so that a view lexes only what it shows, from the last saved state before it. An edit drops
// the states it can change; they are found again only when a view asks for spans past them,
// by lexing on from the edit until a state agrees with the one saved there before the edit.
// It holds no text: every call that lexes is given the text as it stands after the edits told.
class IncrementalLexer {
public:
    static constexpr std::size_t kChunk = 256;

    explicit IncrementalLexer(std::size_t chunk = kChunk);

    // A new text of `size` units, of which nothing is known but its start.
    void reset(std::size_t size);
    // `removed` units at `position` were replaced by `inserted` others.
    void replace(std::size_t position, std::size_t removed, std::size_t inserted);

    // The spans that cover text[from, to), as lexAll(text) has them there (cut at from and to).
    // A text of another size than the edits told starts afresh.
    void spans(std::u16string_view text, std::size_t from, std::size_t to, std::vector<Span>& out);
    std::vector<Span> spans(std::u16string_view text, std::size_t from, std::size_t to);

    // Units lexed since the start, and states saved: what lexing only the shown part saves.
    std::size_t lexedUnits() const { return lexed_; }
    std::size_t savedStates() const { return saved_.size(); }

private:
    struct Saved {
        std::size_t position;
        LexState state;
        bool checked;  // known right; otherwise saved before an edit, to be compared
    };

    std::size_t settle(std::u16string_view text, std::size_t target);
    void lexOn(std::u16string_view text, std::size_t from, std::size_t stop);
    void findUnchecked(std::size_t from);

    std::size_t chunk_;
    std::size_t size_ = 0;
    std::vector<Saved> saved_;        // by position; the first at 0, always right
    std::size_t explored_ = 0;        // where lines and chunks have been looked for up to
    std::size_t firstUnchecked_ = 1;  // saved_.size() when every state is right
    std::size_t unchecked_ = 0;
    std::size_t lexed_ = 0;
};

}  // namespace catalogue
