// What holding a long text or a long list costs the window while it does nothing: the memory
// that 1 MB in template 9's Text6 and 100,000 entries in template 31's list add to the process,
// and the processor time that the focused field takes while its caret blinks. Each case runs in
// a child process of its own (this program again, told the case), so that no case inherits
// another's heap; the cases take turns. The window's controls are set against plain Qt controls
// of the same face, size and contents: a QLineEdit for the field, a QListWidget and a list view
// over a QStringListModel for the list.
//
// The memory figure is the growth of the resident set from the shown, painted and idle window
// to the same with the contents in, free heap handed back to the system (malloc_trim) before
// each reading, so that it counts what the contents keep alive; the growth without handing back
// is shown beside it. The processor figure is the process's user and system time over five
// seconds of its event loop, against those five seconds.
#include "figures.h"
#include "window_inputs.h"

#include "look.h"
#include "main_window.h"
#include "template_catalogue.h"
#include "twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPaintEvent>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

using bench::control;

constexpr int kMegabyte = 1 << 20;
constexpr int kEntries = 100000;
constexpr int kSettleMs = 1000;
constexpr int kIdleMs = 5000;

// ---- In the child: one case, its figures written to standard output as "name value" lines.

// The resident set now, in KiB.
long residentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

void settle(QWidget& window)
{
    window.repaint();
    QApplication::processEvents();
}

// The resident set's growth over a change: from the trimmed resident set before it, to the
// resident set after it, as it stands and trimmed.
class Growth {
public:
    Growth()
    {
        malloc_trim(0);
        before_ = residentKiB();
    }
    void say(const char* name) const
    {
        const long after = residentKiB();
        malloc_trim(0);
        const long trimmed = residentKiB();
        std::printf("%s_kib %ld\n%s_untrimmed_kib %ld\n", name, trimmed - before_, name, after - before_);
    }

private:
    long before_ = 0;
};

// Counts the paints a widget gets and the pixels they cover.
class PaintCounter : public QObject {
public:
    using QObject::QObject;
    long paints = 0;
    long long pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QRect r = static_cast<QPaintEvent*>(event)->rect();
            pixels += static_cast<long long>(r.width()) * r.height();
        }
        return false;
    }
};

double processSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The event loop left to itself for a while: the process's time against the clock's, and the
// paints that the field got meanwhile.
void idle(QWidget& window, QWidget& field)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        std::printf("error the window did not become active\n");
        return;
    }
    QTest::qWait(kSettleMs);
    PaintCounter counter;
    field.installEventFilter(&counter);
    QElapsedTimer clock;
    const double cpuBefore = processSeconds();
    clock.start();
    QTest::qWait(kIdleMs);
    const double wall = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    const double cpu = processSeconds() - cpuBefore;
    field.removeEventFilter(&counter);
    std::printf("cpu_percent %.3f\npaints_per_s %.3f\npixels_per_paint %.1f\nfocused %d\n", 100.0 * cpu / wall,
                static_cast<double>(counter.paints) / wall,
                counter.paints == 0 ? 0.0 : static_cast<double>(counter.pixels) / static_cast<double>(counter.paints),
                field.hasFocus() ? 1 : 0);
}

enum class Holder { Program, Plain };

enum class Text { Mixed, Latin };
enum class Idle { No, Focused, Unfocused };

// Template 9's Text6 in the window, or a plain QLineEdit of its face and place alone.
void fieldCase(Holder holder, int length, Text kind, Idle idling)
{
    window::MainWindow form;
    form.show();
    const bench::MessageField message(form, holder == Holder::Plain);
    QWidget* field = message.field;
    QWidget* window = message.window;
    settle(*window);
    const QString text = length > 0 ? bench::messageText(length, kind == Text::Latin) : QString();
    {
        const Growth growth;
        if (length > 0) {
            bench::setFieldText(field, text);
        }
        field->setFocus();
        bench::toFieldEnd(field);
        settle(*window);
        growth.say("field");
    }
    if (idling == Idle::Unfocused) {
        control<QListWidget>(form, QStringLiteral("List1"))->setFocus();
    }
    if (idling != Idle::No) {
        idle(*window, *field);
    }
}

// Template 31's list filled straight, then one entry added by the add button, which composes
// the snippet of them all.
void windowListCase()
{
    window::MainWindow form;
    form.show();
    control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(31);
    settle(form);
    const Growth growth;
    bench::fillItemList(form, QStringLiteral("List3"), bench::addresses(kEntries));
    settle(form);
    growth.say("list");
    control<window::FieldEdit>(form, QStringLiteral("Text35"))
        ->setText(QStringLiteral("http://www.example.com/added.html"));
    QTest::mouseClick(control<QPushButton>(form, QStringLiteral("Command6")), Qt::LeftButton);
    settle(form);
    growth.say("composed");
}

// A list alone at the size and in the face of template 31's.
void plainListCase(bool model)
{
    const QRect rect = window::toPixels(catalogue::TemplateCatalogue::instance().at(31).itemList->listRect);
    std::unique_ptr<QListView> view;
    QListWidget* widget = nullptr;
    QStringListModel* strings = nullptr;
    if (model) {
        view = std::make_unique<QListView>();
        strings = new QStringListModel(view.get());
        view->setModel(strings);
    } else {
        widget = new QListWidget;
        view.reset(widget);
    }
    view->setFont(QApplication::font("QListWidget"));
    view->setUniformItemSizes(true);
    view->resize(rect.size());
    view->show();
    settle(*view);
    const Growth growth;
    if (widget != nullptr) {
        widget->addItems(bench::addresses(kEntries));
    } else {
        strings->setStringList(bench::addresses(kEntries));
    }
    settle(*view);
    growth.say("list");
}

const std::map<std::string, std::function<void()>>& childCases()
{
    static const std::map<std::string, std::function<void()>> cases = {
        {"memory/field:1MB/FieldEdit", [] { fieldCase(Holder::Program, kMegabyte, Text::Mixed, Idle::No); }},
        {"memory/field:1MB/QLineEdit", [] { fieldCase(Holder::Plain, kMegabyte, Text::Mixed, Idle::No); }},
        {"memory/field:1MB-latin/FieldEdit", [] { fieldCase(Holder::Program, kMegabyte, Text::Latin, Idle::No); }},
        {"memory/field:1MB-latin/QLineEdit", [] { fieldCase(Holder::Plain, kMegabyte, Text::Latin, Idle::No); }},
        {"memory/list:100000/window", [] { windowListCase(); }},
        {"memory/list:100000/QListWidget", [] { plainListCase(false); }},
        {"memory/list:100000/QStringListModel", [] { plainListCase(true); }},
        {"idle/field:1MB/FieldEdit/focused", [] { fieldCase(Holder::Program, kMegabyte, Text::Mixed, Idle::Focused); }},
        {"idle/field:1MB/QLineEdit/focused", [] { fieldCase(Holder::Plain, kMegabyte, Text::Mixed, Idle::Focused); }},
        {"idle/field:1MB-latin/FieldEdit/focused",
         [] { fieldCase(Holder::Program, kMegabyte, Text::Latin, Idle::Focused); }},
        {"idle/field:1MB-latin/QLineEdit/focused",
         [] { fieldCase(Holder::Plain, kMegabyte, Text::Latin, Idle::Focused); }},
        {"idle/field:1MB/FieldEdit/unfocused",
         [] { fieldCase(Holder::Program, kMegabyte, Text::Mixed, Idle::Unfocused); }},
        {"idle/field:default/FieldEdit/focused", [] { fieldCase(Holder::Program, 0, Text::Mixed, Idle::Focused); }},
    };
    return cases;
}

int runChild(int argc, char** argv, const std::string& name)
{
    const auto it = childCases().find(name);
    if (it == childCases().end()) {
        std::fprintf(stderr, "no case %s\n", name.c_str());
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    window::applyLook(app);
    it->second();
    std::fflush(stdout);
    return EXIT_SUCCESS;
}

// ---- In the parent: every case spawned in turns, the figures' medians.

std::string self;

// The child's figures, by name; empty when it failed.
std::map<std::string, double> spawnCase(const std::string& name)
{
    std::string option = "--case=" + name;
    char* argv[] = {self.data(), option.data(), nullptr};
    int fds[2] = {-1, -1};
    if (pipe(fds) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string output;
    if (spawned == 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
            output.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    std::map<std::string, double> figures;
    std::istringstream lines(output);
    std::string key;
    double value = 0.0;
    while (lines >> key >> value) {
        figures[key] = value;
    }
    return figures.contains("error") ? std::map<std::string, double>{} : figures;
}

void caseBenchmark(benchmark::State& state, const std::string& name)
{
    std::map<std::string, double> sums;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const std::map<std::string, double> figures = spawnCase(name);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        if (figures.empty()) {
            state.SkipWithError("the case failed");
            return;
        }
        for (const auto& [key, value] : figures) {
            sums[key] += value;
        }
    }
    for (const auto& [key, value] : sums) {
        state.counters[key] = benchmark::Counter(value, benchmark::Counter::kAvgIterations);
    }
}

double counter(const bench::MedianReporter& reporter, const std::string& name, const std::string& key)
{
    const bench::Figure* figure = reporter.find(name);
    if (figure == nullptr || !figure->counters.contains(key)) {
        return -1.0;
    }
    return figure->counters.at(key).value;
}

void printFigures(const bench::MedianReporter& reporter)
{
    const auto mib = [&](const char* name, const char* key) { return counter(reporter, name, key) / 1024.0; };
    std::printf("\nResident memory added, medians (MiB; without handing free heap back in brackets):\n");
    const auto line = [&](const char* what, const char* name, const char* key, double against) {
        const double value = mib(name, key);
        const double untrimmed =
            mib(name, (std::string(key).substr(0, std::strlen(key) - 4) + "_untrimmed_kib").c_str());
        std::printf("  %-48s %8.2f (%8.2f)", what, value, untrimmed);
        if (against > 0.0) {
            std::printf("   %6.2fx", value / against);
        }
        std::printf("\n");
    };
    line("1 MB in Text6, the window", "memory/field:1MB/FieldEdit", "field_kib",
         mib("memory/field:1MB/QLineEdit", "field_kib"));
    line("1 MB in a plain QLineEdit", "memory/field:1MB/QLineEdit", "field_kib", 0.0);
    line("1 MB of Latin text in Text6, the window", "memory/field:1MB-latin/FieldEdit", "field_kib",
         mib("memory/field:1MB-latin/QLineEdit", "field_kib"));
    line("1 MB of Latin text in a plain QLineEdit", "memory/field:1MB-latin/QLineEdit", "field_kib", 0.0);
    const double modelList = mib("memory/list:100000/QStringListModel", "list_kib");
    line("100,000 entries in List3, the window", "memory/list:100000/window", "list_kib", modelList);
    line("  and composed (the 100,001st added)", "memory/list:100000/window", "composed_kib", 0.0);
    line("100,000 entries in a QListWidget", "memory/list:100000/QListWidget", "list_kib", modelList);
    line("100,000 entries in a QStringListModel's view", "memory/list:100000/QStringListModel", "list_kib", 0.0);
    std::printf("  (ratios: the window's field against the QLineEdit, the lists against the QStringListModel)\n");

    std::printf("\nWhile idle for %d s, medians: processor time (%% of one core), the field's paints\n",
                kIdleMs / 1000);
    std::printf("  %-44s %8s %10s %14s\n", "", "cpu", "paints/s", "pixels/paint");
    for (const auto& [name, what] :
         {std::pair{"idle/field:1MB/FieldEdit/focused", "1 MB in Text6, focused"},
          std::pair{"idle/field:1MB/QLineEdit/focused", "1 MB in a plain QLineEdit, focused"},
          std::pair{"idle/field:1MB-latin/FieldEdit/focused", "1 MB of Latin text in Text6, focused"},
          std::pair{"idle/field:1MB-latin/QLineEdit/focused", "1 MB of Latin text in a QLineEdit, focused"},
          std::pair{"idle/field:1MB/FieldEdit/unfocused", "1 MB in Text6, the template list focused"},
          std::pair{"idle/field:default/FieldEdit/focused", "Text6 with its default text, focused"}}) {
        std::printf("  %-44s %7.2f%% %10.2f %14.0f\n", what, counter(reporter, name, "cpu_percent"),
                    counter(reporter, name, "paints_per_s"), counter(reporter, name, "pixels_per_paint"));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--case=")) {
            return runChild(1, argv, std::string(arg.substr(7)));
        }
    }
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    self = n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string(argv[0]);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return bench::runAndReport(
        &argc, argv,
        [] {
            for (const auto& [name, run] : childCases()) {
                // Five seconds of idling a run: fewer runs of those.
                const bool idling = name.starts_with("idle/");
                bench::repeated(
                    benchmark::RegisterBenchmark(name.c_str(),
                                                 [name = name](benchmark::State& state) { caseBenchmark(state, name); })
                        ->UseManualTime()
                        ->Iterations(1)
                        ->Unit(benchmark::kMillisecond),
                    idling ? 3 : 5);
            }
        },
        printFigures, true);
}
