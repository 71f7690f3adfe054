#pragma once

// The console table of Google Benchmark, keeping the median of every benchmark so that a
// program can print its figures against their goals after the table. Shared machines are
// noisy: a median of repeated runs, compared with one measured in the same run, is what to read.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRepetitions = 9;

// Repeated runs reported by their aggregates (mean, median, deviation) only.
inline benchmark::internal::Benchmark* repeated(benchmark::internal::Benchmark* b, int repetitions = kRepetitions)
{
    return b->Repetitions(repetitions)->ReportAggregatesOnly(true);
}

struct Figure {
    double seconds = 0.0;  // per iteration
    benchmark::UserCounters counters;
};

class MedianReporter : public benchmark::ConsoleReporter {
public:
    // Colours for a terminal only, so that a saved log stays plain text.
    MedianReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed_ = true;
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (median || single) {
                figures_[run.run_name.function_name] = {
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit), run.counters};
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Figure* find(const std::string& name) const
    {
        const auto it = figures_.find(name);
        return it == figures_.end() ? nullptr : &it->second;
    }
    bool failed() const { return failed_; }

private:
    std::map<std::string, Figure> figures_;
    bool failed_ = false;
};

inline std::string duration(double seconds)
{
    char text[32];
    if (seconds >= 1.0) {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    } else if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    }
    return text;
}

// One line of the figures: what, the median, and the goal with whether this run met it.
inline void printAgainstGoal(const MedianReporter& reporter, const std::string& name, const char* what,
                             double goalSeconds)
{
    const Figure* figure = reporter.find(name);
    if (figure == nullptr) {
        std::printf("  %-52s not measured\n", what);
        return;
    }
    std::printf("  %-52s %10s   goal < %s: %s\n", what, duration(figure->seconds).c_str(),
                duration(goalSeconds).c_str(), figure->seconds < goalSeconds ? "met" : "MISSED");
}

// Runs the registered benchmarks through the median reporter, then prints the program's own
// figures from it. In turns, the repeated runs of all benchmarks are shuffled together, so that
// a slow spell on the shared machine hits every case alike and the ratios between them hold.
// The exit status tells whether a benchmark reported an error.
inline int runAndReport(int* argc, char** argv, const std::function<void()>& registerAll,
                        const std::function<void(const MedianReporter&)>& printFigures, bool inTurns = false)
{
    std::vector<char*> args(argv, argv + *argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (inTurns) {
        args.insert(args.begin() + 1, interleave.data());
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    registerAll();
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFigures(reporter);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}

}  // namespace bench
