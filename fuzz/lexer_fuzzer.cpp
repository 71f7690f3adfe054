// Lexes a text made from arbitrary bytes and checks what must hold for any text: the spans
// cover it in order, each of some length and of another kind than the one before; lexing it
// in two parts, the second from the state the first ended with, gives the same spans; and an
// IncrementalLexer told of edits to it gives, wherever it is looked at, what lexing the edited
// text whole gives.
//
// Built two ways: against libFuzzer, and with replay_main.cpp as a test over saved inputs.
#include "incremental_lexer.h"
#include "snippet_lexer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using catalogue::IncrementalLexer;
using catalogue::LexState;
using catalogue::Span;

[[noreturn]] void fail(const char* what, const std::u16string& text, std::size_t at)
{
    std::fprintf(stderr, "%s (at %zu of %zu units)\n---\n", what, at, text.size());
    for (char16_t c : text.substr(0, 2000)) {
        if (c < 0x80) {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\u%04X", static_cast<unsigned>(c));
        }
    }
    std::fputs("\n---\n", stderr);
    std::abort();
}

// ASCII stays as it is; every other byte stands for one of the units beyond it that a snippet
// holds or that the lexers treat apart: Japanese, blanks, line separators, halves of a pair.
std::u16string textOf(const std::uint8_t* data, std::size_t size)
{
    static constexpr char16_t kBeyond[] = {u'あ',  u'漢', u'　', 0x2028, 0x2029, 0xA0,   0xFEFF, 0xD835,
                                           0xDC65, u'（', u'）', u'。',  0x0300, 0xFFFD, 0x200D, u'ー'};
    std::u16string text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        text += data[i] < 0x80 ? static_cast<char16_t>(data[i]) : kBeyond[data[i] % std::size(kBeyond)];
    }
    return text;
}

void checkCover(const std::vector<Span>& spans, std::size_t from, std::size_t to, const std::u16string& text)
{
    std::size_t at = from;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (spans[i].start != at || spans[i].length == 0) {
            fail("the spans do not follow one another", text, at);
        }
        if (i > 0 && spans[i].kind == spans[i - 1].kind) {
            fail("two spans of one kind stand side by side", text, at);
        }
        at += spans[i].length;
    }
    if (at != to) {
        fail("the spans do not cover the text", text, at);
    }
}

// The same edits from the same input, with no state of their own.
class Draws {
public:
    Draws(const std::uint8_t* data, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            state_ = (state_ ^ data[i]) * 0x100000001B3ull;
        }
    }
    std::size_t below(std::size_t n)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return n == 0 ? 0 : static_cast<std::size_t>(state_ >> 33) % n;
    }

private:
    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::u16string text = textOf(data, size);
    const std::vector<Span> whole = catalogue::lexAll(text);
    checkCover(whole, 0, text.size(), text);

    Draws draws(data, size);
    for (int i = 0; i < 8 && !text.empty(); ++i) {
        const std::size_t at = draws.below(text.size() + 1);
        std::vector<Span> spans;
        const LexState state = catalogue::lexRange(text, 0, at, LexState{}, spans);
        catalogue::lexRange(text, at, text.size(), state, spans);
        // The part before the cut and the part after may split one span in two.
        std::vector<Span> joined;
        for (const Span& s : spans) {
            if (!joined.empty() && joined.back().kind == s.kind) {
                joined.back().length += s.length;
            } else {
                joined.push_back(s);
            }
        }
        if (joined != whole) {
            fail("lexing resumed from a state differs from lexing whole", text, at);
        }
    }

    IncrementalLexer lexer(1 + draws.below(64));
    lexer.reset(text.size());
    for (int edit = 0; edit < 6; ++edit) {
        const std::size_t from = draws.below(text.size() + 1);
        const std::size_t to = from + draws.below(text.size() - from + 1);
        const std::vector<Span> spans = lexer.spans(text, from, to);
        checkCover(spans, from, std::max(from, to), text);
        // Lexed from the start up to `from`, which the check above holds to lexing whole.
        std::vector<Span> expected;
        catalogue::lexRange(text, from, to, catalogue::stateAfter(text, 0, from, LexState{}), expected);
        if (spans != expected) {
            fail("lexing from saved states differs from lexing whole", text, from);
        }
        // An edit made of a piece of the text itself, elsewhere.
        const std::size_t position = draws.below(text.size() + 1);
        const std::size_t removed = draws.below(std::min<std::size_t>(text.size() - position, 16) + 1);
        const std::size_t source = draws.below(text.size() + 1);
        const std::u16string inserted = text.substr(source, draws.below(16));
        text.replace(position, removed, inserted);
        lexer.replace(position, removed, inserted.size());
    }
    if (lexer.spans(text, 0, text.size()) != catalogue::lexAll(text)) {
        fail("lexing from saved states differs from lexing whole after the edits", text, 0);
    }
    return 0;
}
