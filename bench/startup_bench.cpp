// Start-up of the real program against two floors: the empty window (an empty QWidget of the
// same size) and the same first frame (same_frame.cpp: only the widgets that the program's first
// frame shows, in the same faces). Beside them, all_controls (same_frame.cpp with every other
// panel's controls too, hidden, as plain Qt widgets): what holding every control costs. Each runs as a child process on
// an X server of the benchmark's own (Xvfb; offscreen where Xvfb cannot start) and ends after its first painted frame
// (the program as first_frame_program, its own start with that end added). Timed from the spawn to the moment the child
// has painted its first frame (it says when); the peak memory is the child's maximum resident set, up to its end.
#include "figures.h"

#include <fcntl.h>
#include <signal.h>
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

// Where the children draw: an X display of the benchmark's own, or none (offscreen).
std::string childDisplay;

const char* platform()
{
    return childDisplay.empty() ? "offscreen" : "Xvfb";
}

bool startsWith(const char* entry, const char* prefix)
{
    return std::strncmp(entry, prefix, std::strlen(prefix)) == 0;
}

Outcome runOnce(const char* program, bool captureOutput = false)
{
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const char* entry = *e;
        const bool ours = startsWith(entry, "QT_QPA_PLATFORM=") || startsWith(entry, "DISPLAY=") ||
                          startsWith(entry, "XAUTHORITY=") || startsWith(entry, "WAYLAND_DISPLAY=") ||
                          startsWith(entry, "QT_QPA_PLATFORMTHEME=") || startsWith(entry, "QT_SCALE_FACTOR=") ||
                          startsWith(entry, "QT_IM_MODULE=");
        if (!ours) {
            env.emplace_back(entry);
        }
    }
    if (childDisplay.empty()) {
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    } else {
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        env.emplace_back("DISPLAY=" + childDisplay);
    }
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

// An X server for the children, as a desktop would give them one: Xvfb on a display number of
// its own choosing (-displayfd), reachable only through its local socket.
class XServer {
public:
    XServer()
    {
        int fds[2] = {-1, -1};
        if (pipe(fds) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The read end first: it may be the very descriptor 3 that the write end goes to.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> args = {"Xvfb",     "-displayfd", "3", "-nolisten",   "tcp",
                                         "-noreset", "-screen",    "0", "1280x1024x24"};
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        const int spawned = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = 0;
            close(fds[0]);
            return;
        }
        // The number comes once the server takes connections; nothing comes if it fails.
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display_ = ":" + number;
        }
    }
    ~XServer()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

// Runs the program's start cut into phases (startup_phases.cpp) and prints the median time
// of each phase and the median peak memory at its end.
void printPhases(int runs)
{
    const std::vector<std::string> phases = {"main", "application", "look", "fonts", "panels", "painted", "destroyed"};
    const std::vector<std::string> labels = {"spawn to main (loading)", "QApplication",
                                             "style and fonts",         "font database, Japanese face",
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
    std::printf("\nThe program's start in phases, medians of %d runs (%s):\n", runs, platform());
    for (std::size_t i = 0; i < phases.size(); ++i) {
        std::printf("  %-32s %8.2f ms   peak memory then %7.2f MiB\n", labels[i].c_str(), median(times[i]),
                    median(peaks[i]));
    }
    std::printf("  %-32s %8.2f ms\n", "exit", median(times.back()));
}

// The time from the spawn to the painted window: the child says when it painted.
void startUp(benchmark::State& state, const char* program)
{
    double rss = 0.0;
    double toExit = 0.0;
    for (auto _ : state) {
        const Outcome o = runOnce(program, true);
        std::istringstream said(o.output);
        std::string word;
        long long paintedNs = 0;
        if (!o.ok || !(said >> word >> paintedNs) || word != "painted" || paintedNs < o.spawnedNs) {
            state.SkipWithError("the program did not paint its window and end by itself");
            break;
        }
        state.SetIterationTime(static_cast<double>(paintedNs - o.spawnedNs) * 1e-9);
        rss += o.maxRssMiB;
        toExit += o.seconds * 1e3;
    }
    state.counters["max_rss_MiB"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
    state.counters["to_exit_ms"] = benchmark::Counter(toExit, benchmark::Counter::kAvgIterations);
}

struct Program {
    const char* name;  // of its benchmark
    const char* label;
    const char* path;
};

const Program kPrograms[] = {
    {"startup/murelik", "murelik", MURELIK_PROGRAM},
    {"startup/same_frame", "the same first frame", SAME_FRAME_PROGRAM},
    {"startup/empty_window", "the empty window", BASELINE_PROGRAM},
    {"startup/all_controls", "every control, plain", ALL_CONTROLS_PROGRAM},
};
constexpr std::size_t kProgramCount = std::size(kPrograms);

// murelik's figure against one floor's, with the goal for that floor.
void printRatio(double program, double floor, double goal, const char* floorLabel)
{
    const double ratio = program / floor;
    std::printf("    %5.2fx %-22s goal <= %.1fx: %s\n", ratio, floorLabel, goal, ratio <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    // The programs take turns, so that a slow spell on the machine hits all alike.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    const XServer server;
    childDisplay = server.display();
    for (const Program& program : kPrograms) {
        bench::repeated(benchmark::RegisterBenchmark(
                            program.name, [path = program.path](benchmark::State& state) { startUp(state, path); })
                            ->UseManualTime()
                            ->Iterations(3)
                            ->Unit(benchmark::kMillisecond));
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const bench::Figure* figures[kProgramCount] = {};
    for (std::size_t i = 0; i < kProgramCount; ++i) {
        figures[i] = reporter.find(kPrograms[i].name);
    }
    if (std::find(std::begin(figures), std::end(figures), nullptr) == std::end(figures)) {
        std::printf("\nStart to the first painted frame, medians (%s):\n", platform());
        std::printf("  %-22s %10s %14s %14s\n", "", "painted", "peak memory", "(to the exit)");
        for (std::size_t i = 0; i < kProgramCount; ++i) {
            std::printf("  %-22s %7.2f ms %10.2f MiB %11.2f ms\n", kPrograms[i].label, figures[i]->seconds * 1e3,
                        figures[i]->counters.at("max_rss_MiB").value, figures[i]->counters.at("to_exit_ms").value);
        }
        std::printf("  murelik's time against\n");
        printRatio(figures[0]->seconds, figures[1]->seconds, 1.0, kPrograms[1].label);
        printRatio(figures[0]->seconds, figures[2]->seconds, 1.5, kPrograms[2].label);
        const auto rss = [&](std::size_t i) { return figures[i]->counters.at("max_rss_MiB").value; };
        std::printf("  murelik's peak memory against\n");
        printRatio(rss(0), rss(1), 1.0, kPrograms[1].label);
        printRatio(rss(0), rss(2), 1.5, kPrograms[2].label);
        // No goal: the cost of every control in place, as plain Qt widgets, for comparison.
        std::printf("  every control in place, plain Qt widgets, against the same first frame\n");
        std::printf("    %5.2fx in time, %5.2fx in peak memory (murelik: %5.2fx, %5.2fx)\n",
                    figures[3]->seconds / figures[1]->seconds, rss(3) / rss(1),
                    figures[0]->seconds / figures[1]->seconds, rss(0) / rss(1));
    }
    printPhases(bench::kRepetitions);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
