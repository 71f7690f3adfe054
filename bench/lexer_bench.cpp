// The snippet lexer: the 33 stored texts, and the random link's one long line (32,767
// addresses, 1.37 MB) lexed whole against one chunk of it from a saved state, and against
// what an edit in its middle costs before that chunk can be shown again.
#include "figures.h"

#include "compose.h"
#include "fixed_random.h"
#include "incremental_lexer.h"
#include "snippet_lexer.h"
#include "template_catalogue.h"
#include "utf16.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

using catalogue::IncrementalLexer;

const std::vector<std::u16string>& storedTexts()
{
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> out;
        for (const auto& t : catalogue::TemplateCatalogue::instance()) {
            out.push_back(catalogue::toUtf16(t.initialCode));
        }
        return out;
    }();
    return texts;
}

// Template 31 from 32,767 addresses: its second line is the array of all of them.
const std::u16string& longLineCode()
{
    static const std::u16string code = [] {
        const auto& t = catalogue::TemplateCatalogue::instance().at(31);
        std::vector<std::string> items;
        for (int i = 0; i < 32767; ++i) {
            items.push_back("http://www.example.com/pages/" + std::to_string(i) + ".html");
        }
        const std::vector<std::string> fields = {std::string(t.fields[0].defaultText)};
        testing_support::FixedRandom random(500);
        return catalogue::toUtf16(catalogue::composeCode(t, fields, items, random));
    }();
    return code;
}

constexpr std::size_t kChunk = IncrementalLexer::kChunk;

void storedAll(benchmark::State& state)
{
    std::size_t units = 0;
    for (auto _ : state) {
        units = 0;
        for (const std::u16string& text : storedTexts()) {
            auto spans = catalogue::lexAll(text);
            benchmark::DoNotOptimize(spans);
            units += text.size();
        }
    }
    state.counters["units"] = static_cast<double>(units);
}

void lineWhole(benchmark::State& state)
{
    const std::u16string& text = longLineCode();
    for (auto _ : state) {
        auto spans = catalogue::lexAll(text);
        benchmark::DoNotOptimize(spans);
    }
    state.counters["units"] = static_cast<double>(text.size());
}

// A chunk in the middle of the line, shown again (a repaint, a scroll by a few pixels): from the
// state saved before it.
void lineChunk(benchmark::State& state)
{
    const std::u16string& text = longLineCode();
    IncrementalLexer lexer;
    lexer.reset(text.size());
    lexer.spans(text, 0, text.size());
    const std::size_t middle = text.size() / 2;
    for (auto _ : state) {
        auto spans = lexer.spans(text, middle, middle + kChunk);
        benchmark::DoNotOptimize(spans);
    }
}

// A key typed in the middle of the line and taken back, in turns, each followed by what the view
// shows next: the chunk around it and the line below, which the new state at the long line's end
// colours. That is lexing again from the edit until a saved state agrees: at the next one for a
// letter, which changes one address; for a double quote, which changes every string after it,
// at the next line's start.
void lineEdit(benchmark::State& state, char16_t typed, bool whole)
{
    const std::u16string& text = longLineCode();
    const std::size_t middle = text.size() / 2;
    const std::size_t below = text.find(u"\r\n", middle) + 2;
    std::u16string edited = text;
    edited.insert(middle, 1, typed);
    IncrementalLexer lexer;
    lexer.reset(text.size());
    lexer.spans(text, 0, text.size());
    bool in = false;
    std::size_t lexed = lexer.lexedUnits();
    for (auto _ : state) {
        in = !in;
        const std::u16string& now = in ? edited : text;
        if (whole) {
            auto spans = catalogue::lexAll(now);
            benchmark::DoNotOptimize(spans);
            continue;
        }
        lexer.replace(middle, in ? 0 : 1, in ? 1 : 0);
        auto spans = lexer.spans(now, middle - kChunk / 2, middle + kChunk / 2);
        lexer.spans(now, below + (in ? 1 : 0), below + 20, spans);
        benchmark::DoNotOptimize(spans);
    }
    if (!whole) {
        state.counters["units_lexed"] =
            benchmark::Counter(static_cast<double>(lexer.lexedUnits() - lexed), benchmark::Counter::kAvgIterations);
    }
}

void registerAll()
{
    bench::repeated(benchmark::RegisterBenchmark("lex/stored/all", storedAll)->Unit(benchmark::kMicrosecond));
    bench::repeated(benchmark::RegisterBenchmark("lex/line/whole", lineWhole)->Unit(benchmark::kMicrosecond));
    bench::repeated(benchmark::RegisterBenchmark("lex/line/chunk", lineChunk)->Unit(benchmark::kMicrosecond));
    bench::repeated(benchmark::RegisterBenchmark("lex/line/letter", [](benchmark::State& s) {
                        lineEdit(s, u'x', false);
                    })->Unit(benchmark::kMicrosecond));
    bench::repeated(benchmark::RegisterBenchmark("lex/line/quote", [](benchmark::State& s) {
                        lineEdit(s, u'"', false);
                    })->Unit(benchmark::kMicrosecond));
    bench::repeated(benchmark::RegisterBenchmark("lex/line/letter/whole", [](benchmark::State& s) {
                        lineEdit(s, u'x', true);
                    })->Unit(benchmark::kMicrosecond));
}

void printFigures(const bench::MedianReporter& reporter)
{
    const bench::Figure* stored = reporter.find("lex/stored/all");
    const bench::Figure* whole = reporter.find("lex/line/whole");
    const bench::Figure* chunk = reporter.find("lex/line/chunk");
    const bench::Figure* letter = reporter.find("lex/line/letter");
    const bench::Figure* quote = reporter.find("lex/line/quote");
    const bench::Figure* again = reporter.find("lex/line/letter/whole");
    if (!stored || !whole || !chunk || !letter || !quote || !again) {
        return;
    }
    std::printf("\nLexing, medians:\n");
    std::printf("  the 33 stored texts (%.0f units)            %10s  (%.1f ns a unit)\n",
                stored->counters.at("units").value, bench::duration(stored->seconds).c_str(),
                stored->seconds * 1e9 / stored->counters.at("units").value);
    std::printf("  template 31's long line whole (%.0f units) %10s  (%.1f ns a unit)\n",
                whole->counters.at("units").value, bench::duration(whole->seconds).c_str(),
                whole->seconds * 1e9 / whole->counters.at("units").value);
    std::printf("  one chunk of it from its saved state        %10s  whole / chunk   %8.0f\n",
                bench::duration(chunk->seconds).c_str(), whole->seconds / chunk->seconds);
    std::printf("  a letter typed in its middle, then the view %9s  whole / edit    %8.0f  (%.0f units lexed)\n",
                bench::duration(letter->seconds).c_str(), again->seconds / letter->seconds,
                letter->counters.at("units_lexed").value);
    std::printf("  a double quote typed there, then the view   %10s  whole / edit    %8.0f  (%.0f units lexed)\n",
                bench::duration(quote->seconds).c_str(), again->seconds / quote->seconds,
                quote->counters.at("units_lexed").value);
}

}  // namespace

int main(int argc, char** argv)
{
    return bench::runAndReport(&argc, argv, registerAll, printFigures);
}
