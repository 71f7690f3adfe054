// Start-up of the real program against the baseline, an empty QWidget of the same size: each
// runs as a child process on the offscreen platform and ends after its first painted frame
// (the program as first_frame_program, its own start with that end added). Timed from the spawn to the child's end,
// which takes in its exit as well; the peak memory is the child's maximum resident set.
#include "figures.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    double seconds = 0.0;
    double maxRssMiB = 0.0;
    std::int64_t spawnedNs = 0;  // on the steady clock
    std::int64_t endedNs = 0;
    std::string output;  // the child's standard output, when asked for
};

std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

Outcome runOnce(const char* program, bool captureOutput = false)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) {
            env.emplace_back(*e);
        }
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    // The platform's chatter would only interleave with the table.
    int pipeFds[2] = {-1, -1};
    if (captureOutput && pipe(pipeFds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    Outcome out;
    out.spawnedNs = steadyNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (captureOutput) {
        close(pipeFds[1]);
        if (spawned == 0) {
            char buffer[4096];
            ssize_t n = 0;
            while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
                out.output.append(buffer, static_cast<std::size_t>(n));
            }
        }
        close(pipeFds[0]);
    }
    if (spawned != 0) {
        return out;
    }
    int status = 0;
    rusage usage{};
    const pid_t waited = wait4(pid, &status, 0, &usage);
    out.endedNs = steadyNs();
    out.seconds = static_cast<double>(out.endedNs - out.spawnedNs) * 1e-9;
    out.ok = waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.maxRssMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    return out;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Runs the program's start cut into phases (startup_phases.cpp) and prints the median time
// of each phase and the median peak memory at its end.
void printPhases(int runs)
{
    const std::vector<std::string> phases = {"main", "application", "look", "fonts", "panels", "painted", "destroyed"};
    const std::vector<std::string> labels = {"spawn to main (loading)", "QApplication",
                                             "style and style sheet",   "font database, Japanese face",
                                             "the 33 panels built",     "shown and first frame painted",
                                             "window torn down"};
    std::vector<std::vector<double>> times(phases.size() + 1);
    std::vector<std::vector<double>> peaks(phases.size());
    for (int run = 0; run < runs; ++run) {
        const Outcome o = runOnce(PHASES_PROGRAM, true);
        if (!o.ok) {
            std::printf("  the phases program failed\n");
            return;
        }
        std::istringstream lines(o.output);
        std::int64_t previous = o.spawnedNs;
        for (std::size_t i = 0; i < phases.size(); ++i) {
            std::string name;
            std::int64_t ns = 0;
            long kib = 0;
            if (!(lines >> name >> ns >> kib) || name != phases[i]) {
                std::printf("  the phases program said something else\n");
                return;
            }
            times[i].push_back(static_cast<double>(ns - previous) * 1e-6);
            peaks[i].push_back(static_cast<double>(kib) / 1024.0);
            previous = ns;
        }
        times.back().push_back(static_cast<double>(o.endedNs - previous) * 1e-6);
    }
    std::printf("\nThe program's start in phases, medians of %d runs (offscreen):\n", runs);
    for (std::size_t i = 0; i < phases.size(); ++i) {
        std::printf("  %-32s %8.2f ms   peak memory then %7.2f MiB\n", labels[i].c_str(), median(times[i]),
                    median(peaks[i]));
    }
    std::printf("  %-32s %8.2f ms\n", "exit", median(times.back()));
}

void startUp(benchmark::State& state, const char* program)
{
    double rss = 0.0;
    for (auto _ : state) {
        const Outcome o = runOnce(program);
        if (!o.ok) {
            state.SkipWithError("the program did not start and end by itself");
            break;
        }
        state.SetIterationTime(o.seconds);
        rss += o.maxRssMiB;
    }
    state.counters["max_rss_MiB"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
}

void printRatio(const char* what, double program, double baseline, const char* unit)
{
    const double ratio = program / baseline;
    std::printf("  %-22s murelik %9.2f %s   baseline %9.2f %s   ratio %.2f   goal <= 1.50: %s\n", what, program, unit,
                baseline, unit, ratio, ratio <= 1.5 ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    // The two programs take turns, so that a slow spell on the machine hits both alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    for (auto [name, program] :
         {std::pair{"startup/murelik", MURELIK_PROGRAM}, std::pair{"startup/baseline", BASELINE_PROGRAM}}) {
        bench::repeated(benchmark::RegisterBenchmark(
                            name, [program = program](benchmark::State& state) { startUp(state, program); })
                            ->UseManualTime()
                            ->Iterations(3)
                            ->Unit(benchmark::kMillisecond));
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Figure* program = reporter.find("startup/murelik");
    const bench::Figure* baseline = reporter.find("startup/baseline");
    if (program != nullptr && baseline != nullptr) {
        std::printf("\nStart to first painted frame and exit, medians (offscreen):\n");
        printRatio("time", program->seconds * 1e3, baseline->seconds * 1e3, "ms ");
        printRatio("peak memory (max RSS)", program->counters.at("max_rss_MiB").value,
                   baseline->counters.at("max_rss_MiB").value, "MiB");
    }
    printPhases(bench::kRepetitions);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
