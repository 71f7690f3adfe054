// What a screen reader's text questions cost in the middle of one line of 1 KB and of 1 MB:
// the character, word, sentence and line at, before and after it (three answers a round). A
// character and a word cost the same on both lines; the line, and here the sentence, which
// runs the whole line for want of a full stop, cost what they hold.
#include "text_boundaries.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

using editor::TextUnit;

QString lineOf(qsizetype size)
{
    // Snippet text, one long line without a break: template 31's array after many entries.
    const QString entry = QStringLiteral("\"http://www.example.com/page.html\",");
    QString line;
    line.reserve(size + entry.size());
    while (line.size() < size) {
        line += entry;
    }
    return line;
}

void askInTheMiddle(benchmark::State& state, TextUnit unit)
{
    const QString line = lineOf(state.range(0));
    const qsizetype middle = line.size() / 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(editor::unitAt(line, middle, unit));
        benchmark::DoNotOptimize(editor::unitBefore(line, middle, unit));
        benchmark::DoNotOptimize(editor::unitAfter(line, middle, unit));
    }
}

void BM_Word(benchmark::State& state)
{
    askInTheMiddle(state, TextUnit::Word);
}
void BM_Sentence(benchmark::State& state)
{
    askInTheMiddle(state, TextUnit::Sentence);
}
void BM_Character(benchmark::State& state)
{
    askInTheMiddle(state, TextUnit::Character);
}
void BM_Line(benchmark::State& state)
{
    askInTheMiddle(state, TextUnit::Line);
}

BENCHMARK(BM_Word)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Sentence)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Character)->Arg(1 << 10)->Arg(1 << 20);
BENCHMARK(BM_Line)->Arg(1 << 10)->Arg(1 << 20);

}  // namespace

BENCHMARK_MAIN();
