// Start-up of the real program against two floors: the empty window (an empty QWidget of the
// same size) and the same first frame (same_frame.cpp: only the widgets that the program's first
// frame shows, in the same faces). Beside them, all_controls (same_frame.cpp with every other
// panel's controls too, hidden, as plain Qt widgets): what holding every control costs. Each
// runs as a child process on an X server of the benchmark's own (Xvfb; offscreen where Xvfb
// cannot start). The floors end after their first painted frame, the program (as
// first_frame_program, its own start with that end added) once the work that waits for its
// first frame is done too. Timed from the spawn to the moment the child has painted its first
// frame (it says when); the peak memory is the child's own high-water mark of resident memory,
// which it reads from the kernel when it paints and when its start is over.
//
// --also=LABEL=PATH (repeatable) runs another program in the same turns, one that says what
// first_frame_program says: the program built from the tree before a change, for instance.
// --turns=N starts every program N times (27 unless told), one start a turn, the turns of all
// programs shuffled together; the figures are the medians of the starts.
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
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct Outcome {
    bool ok = false;
    double seconds = 0.0;
    double maxRssMiB = 0.0;      // the kernel's account at the exit (rusage)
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
    const std::vector<std::string> phases = {"main",   "application", "look", "fonts",
                                             "panels", "painted",     "icon", "destroyed"};
    const std::vector<std::string> labels = {"spawn to main (loading)",  "QApplication",
                                             "Qt's texts, style, fonts", "font database, Japanese face",
                                             "the 33 panels built",      "shown and first frame painted",
                                             "the window's icon set",    "window torn down"};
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

// What a child says of its start: "painted", when its first frame was painted (on the steady
// clock, ns) and its peak memory then (KiB); the program also says "started" with the same two,
// once the work that waits for the first frame is done.
struct Said {
    long long paintedNs = 0;
    long paintedKiB = 0;
    long long startedNs = 0;
    long startedKiB = 0;
};

bool readSaid(const std::string& output, Said& said)
{
    std::istringstream lines(output);
    std::string word;
    bool painted = false;
    long long ns = 0;
    long kib = 0;
    while (lines >> word >> ns >> kib) {
        if (word == "painted") {
            said.paintedNs = ns;
            said.paintedKiB = kib;
            painted = true;
        } else if (word == "started") {
            said.startedNs = ns;
            said.startedKiB = kib;
        }
    }
    if (said.startedNs == 0) {
        // A program with nothing after its first frame.
        said.startedNs = said.paintedNs;
        said.startedKiB = said.paintedKiB;
    }
    return painted;
}

// The time from the spawn to the painted window: the child says when it painted.
void startUp(benchmark::State& state, const std::string& program)
{
    double startedMs = 0.0;
    double paintedPeak = 0.0;
    double startedPeak = 0.0;
    double toExit = 0.0;
    double rss = 0.0;
    for (auto _ : state) {
        const Outcome o = runOnce(program.c_str(), true);
        Said said;
        if (!o.ok || !readSaid(o.output, said) || said.paintedNs < o.spawnedNs) {
            state.SkipWithError("the program did not paint its window and end by itself");
            break;
        }
        state.SetIterationTime(static_cast<double>(said.paintedNs - o.spawnedNs) * 1e-9);
        startedMs += static_cast<double>(said.startedNs - o.spawnedNs) * 1e-6;
        paintedPeak += static_cast<double>(said.paintedKiB) / 1024.0;
        startedPeak += static_cast<double>(said.startedKiB) / 1024.0;
        toExit += o.seconds * 1e3;
        rss += o.maxRssMiB;
    }
    state.counters["max_rss_MiB"] = benchmark::Counter(rss, benchmark::Counter::kAvgIterations);
    state.counters["started_ms"] = benchmark::Counter(startedMs, benchmark::Counter::kAvgIterations);
    state.counters["peak_painted_MiB"] = benchmark::Counter(paintedPeak, benchmark::Counter::kAvgIterations);
    state.counters["peak_started_MiB"] = benchmark::Counter(startedPeak, benchmark::Counter::kAvgIterations);
    state.counters["to_exit_ms"] = benchmark::Counter(toExit, benchmark::Counter::kAvgIterations);
}

struct Program {
    std::string name;  // of its benchmark
    std::string label;
    std::string path;
};

// The four programs, murelik first and the same first frame second, then any given with
// --also=LABEL=PATH (the program built from another tree, say, to set a change against the
// tree before it in one run).
std::vector<Program> programs(const std::vector<std::string>& also)
{
    std::vector<Program> out = {
        {"startup/murelik", "murelik", MURELIK_PROGRAM},
        {"startup/same_frame", "the same first frame", SAME_FRAME_PROGRAM},
        {"startup/empty_window", "the empty window", BASELINE_PROGRAM},
        {"startup/all_controls", "every control, plain", ALL_CONTROLS_PROGRAM},
    };
    for (const std::string& given : also) {
        const std::size_t equals = given.find('=');
        const std::string label = equals == std::string::npos ? given : given.substr(0, equals);
        const std::string path = equals == std::string::npos ? given : given.substr(equals + 1);
        out.push_back({"startup/also:" + label, label, path});
    }
    return out;
}

constexpr std::size_t kMurelik = 0;
constexpr std::size_t kSameFrame = 1;
constexpr std::size_t kEmptyWindow = 2;

// murelik's figure against one floor's, with the goal for that floor.
void printRatio(double program, double floor, double goal, const std::string& floorLabel)
{
    const double ratio = program / floor;
    std::printf("    %6.3fx %-22s goal <= %.2fx: %s\n", ratio, floorLabel.c_str(), goal,
                ratio <= goal ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    // Our own flags first; the rest is Google Benchmark's. The programs take turns, so that a
    // slow spell on the machine hits all alike.
    std::vector<std::string> also;
    int turns = 27;
    std::vector<char*> args;
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--also=")) {
            also.emplace_back(arg.substr(7));
        } else if (arg.starts_with("--turns=")) {
            turns = std::max(1, std::atoi(argv[i] + 8));
        } else {
            args.push_back(argv[i]);
        }
        if (i == 0) {
            args.push_back(interleave.data());
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) {
        return 1;
    }
    const XServer server;
    childDisplay = server.display();
    const std::vector<Program> all = programs(also);
    for (const Program& program : all) {
        bench::repeated(
            benchmark::RegisterBenchmark(program.name.c_str(),
                                         [path = program.path](benchmark::State& state) { startUp(state, path); })
                ->UseManualTime()
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond),
            turns);
    }
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<const bench::Figure*> figures;
    for (const Program& program : all) {
        figures.push_back(reporter.find(program.name));
    }
    if (std::find(figures.begin(), figures.end(), nullptr) == figures.end()) {
        const auto counter = [&](std::size_t i, const char* name) { return figures[i]->counters.at(name).value; };
        std::printf("\nStart to the first painted frame, medians (%s); peak memory when the first frame is\n"
                    "painted, and once the start is over (murelik: the window's icon set after that frame):\n",
                    platform());
        std::printf("  %-22s %10s %12s %12s %12s %14s\n", "", "painted", "start over", "peak, frame", "peak, over",
                    "(to the exit)");
        for (std::size_t i = 0; i < all.size(); ++i) {
            std::printf("  %-22s %7.2f ms %9.2f ms %8.2f MiB %8.2f MiB %11.2f ms\n", all[i].label.c_str(),
                        figures[i]->seconds * 1e3, counter(i, "started_ms"), counter(i, "peak_painted_MiB"),
                        counter(i, "peak_started_MiB"), counter(i, "to_exit_ms"));
        }
        const auto peak = [&](std::size_t i) { return counter(i, "peak_started_MiB"); };
        std::printf("  murelik's time to the first frame against\n");
        printRatio(figures[kMurelik]->seconds, figures[kSameFrame]->seconds, 1.0, all[kSameFrame].label);
        printRatio(figures[kMurelik]->seconds, figures[kEmptyWindow]->seconds, 1.5, all[kEmptyWindow].label);
        std::printf("  murelik's peak memory once the start is over against\n");
        printRatio(peak(kMurelik), peak(kSameFrame), 1.01, all[kSameFrame].label);
        printRatio(peak(kMurelik), peak(kEmptyWindow), 1.5, all[kEmptyWindow].label);
        std::printf("  (at the first frame: %6.3fx the same first frame)\n",
                    counter(kMurelik, "peak_painted_MiB") / counter(kSameFrame, "peak_painted_MiB"));
        // What earlier runs measured: the maximum resident set that wait4 reports, up to the exit.
        // It includes the exit and differs from the high-water mark that the child reads by a few
        // hundred KiB, either way.
        std::printf("  (the maximum resident set to the exit, by rusage: %.2f MiB, %6.3fx the same first frame,\n"
                    "   %6.3fx the empty window)\n",
                    counter(kMurelik, "max_rss_MiB"),
                    counter(kMurelik, "max_rss_MiB") / counter(kSameFrame, "max_rss_MiB"),
                    counter(kMurelik, "max_rss_MiB") / counter(kEmptyWindow, "max_rss_MiB"));
        // No goal: the cost of every control in place, as plain Qt widgets, and what else was given.
        std::printf("  against the same first frame, in time and in peak memory once the start is over\n");
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i != kSameFrame) {
                std::printf("    %-22s %6.3fx, %6.3fx\n", all[i].label.c_str(),
                            figures[i]->seconds / figures[kSameFrame]->seconds, peak(i) / peak(kSameFrame));
            }
        }
    }
    printPhases(bench::kRepetitions);
    benchmark::Shutdown();
    return reporter.failed() ? 1 : 0;
}
