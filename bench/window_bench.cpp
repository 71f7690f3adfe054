// The window on the offscreen platform, dressed as the program dresses it: from one key event
// in a field to the code box holding the new composition, and what building the window's 33
// panels costs.
#include "figures.h"

#include "code_box.h"
#include "field_edit.h"
#include "look.h"
#include "main_window.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <class T> T* control(const QWidget& form, const QString& name)
{
    T* widget = form.findChild<T*>(name);
    if (widget == nullptr) {
        qFatal("no control %s", qPrintable(name));
    }
    return widget;
}

struct Keystroke {
    const char* name;
    int number;
    const char* field;
    int entries;             // in List3, for template 31
    bool paint;              // up to the window's next frame, not only the code box
    int fieldChars = 0;      // a text this long in the field first, a double quote at its front
    bool unchecked = false;  // the field told its text lands nowhere, so that nothing is checked
};

constexpr Keystroke kKeystrokes[] = {
    {"keystroke/9", 9, "Text6", 0, false},
    {"keystroke/31/entries:32767", 31, "Text38", 32767, false},
    {"keystroke+paint/9", 9, "Text6", 0, true},
    {"keystroke+paint/31/entries:32767", 31, "Text38", 32767, true},
    // A megabyte pasted into the message: the field warns at every key. Against the same
    // field left unchecked, this is what the check adds to a keystroke.
    {"keystroke/9/field:1MB", 9, "Text6", 0, false, 1 << 20},
    {"keystroke/9/field:1MB/unchecked", 9, "Text6", 0, false, 1 << 20, true},
};

// One key at a time into the field, a letter and then a backspace, so that the field keeps
// its length; each is timed on its own. The code box must hold the field's new text after
// each of them, or the run stops with an error.
void keystroke(benchmark::State& state, const Keystroke& k)
{
    window::MainWindow form;
    form.show();
    control<QListWidget>(form, QStringLiteral("List1"))->setCurrentRow(k.number);
    if (k.entries > 0) {
        // Straight into the list: pressing the add button this often composes every time.
        QStringList entries;
        entries.reserve(k.entries);
        for (int i = 0; i < k.entries; ++i) {
            entries << QStringLiteral("http://www.example.com/pages/%1.html").arg(i);
        }
        control<QListWidget>(form, QStringLiteral("List3"))->addItems(entries);
    }
    auto* field = control<QLineEdit>(form, QString::fromLatin1(k.field));
    if (k.unchecked) {
        static_cast<window::FieldEdit*>(field)->setLanding(catalogue::Landing::None);
    }
    if (k.fieldChars > 0) {
        field->setText(u'"' + QString(k.fieldChars - 1, u'a'));
    }
    auto* code = control<window::CodeBox>(form, QStringLiteral("Text1_%1").arg(k.number));
    field->setFocus();
    field->end(false);
    QApplication::processEvents();

    bool letter = true;
    for (auto _ : state) {
        const auto start = Clock::now();
        QTest::keyClick(field, letter ? Qt::Key_A : Qt::Key_Backspace);
        if (k.paint) {
            form.repaint();
        }
        state.SetIterationTime(secondsSince(start));
        if (!code->code().contains(field->text())) {
            state.SkipWithError("the code box does not hold the field's new text");
            break;
        }
        letter = !letter;
    }
    state.counters["code_chars"] = static_cast<double>(code->code().size());
}

// The window as the program builds it, shows and paints it once, and tears it down.
void buildWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto form = std::make_unique<window::MainWindow>();
        form->show();
        form->repaint();
        form.reset();
        state.SetIterationTime(secondsSince(start));
    }
}

void buildWindowOnly(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        auto form = std::make_unique<window::MainWindow>();
        state.SetIterationTime(secondsSince(start));
        form.reset();
    }
}

void showAndPaintOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<window::MainWindow>();
        const auto start = Clock::now();
        form->show();
        form->repaint();
        state.SetIterationTime(secondsSince(start));
        form.reset();
    }
}

void destroyOnly(benchmark::State& state)
{
    for (auto _ : state) {
        auto form = std::make_unique<window::MainWindow>();
        form->show();
        form->repaint();
        const auto start = Clock::now();
        form.reset();
        state.SetIterationTime(secondsSince(start));
    }
}

void registerAll()
{
    for (const Keystroke& k : kKeystrokes) {
        bench::repeated(benchmark::RegisterBenchmark(k.name, [&k](benchmark::State& state) { keystroke(state, k); })
                            ->UseManualTime()
                            ->Unit(benchmark::kMicrosecond));
    }
    for (auto [name, fn] :
         {std::pair{"window/build", &buildWindowOnly}, std::pair{"window/show+paint", &showAndPaintOnly},
          std::pair{"window/destroy", &destroyOnly}, std::pair{"window/all", &buildWindow}}) {
        bench::repeated(benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMillisecond));
    }
}

void printFigures(const bench::MedianReporter& reporter)
{
    std::printf("\nKeystroke to code box, medians (offscreen):\n");
    bench::printAgainstGoal(reporter, "keystroke/9", "template 9, one key in Text6", 1e-3);
    bench::printAgainstGoal(reporter, "keystroke/31/entries:32767", "template 31, 32767 entries, one key in Text38",
                            16e-3);
    const bench::Figure* checked = reporter.find("keystroke/9/field:1MB");
    const bench::Figure* unchecked = reporter.find("keystroke/9/field:1MB/unchecked");
    if (checked != nullptr && unchecked != nullptr) {
        std::printf("  %-52s %10s\n  %-52s %10s   checked / unchecked: %.2f\n", "template 9, 1 MB in Text6, one key",
                    bench::duration(checked->seconds).c_str(), "  the same, the field unchecked",
                    bench::duration(unchecked->seconds).c_str(), checked->seconds / unchecked->seconds);
    }
    std::printf("  and up to the next painted frame:\n");
    bench::printAgainstGoal(reporter, "keystroke+paint/9", "template 9, one key in Text6", 16e-3);
    bench::printAgainstGoal(reporter, "keystroke+paint/31/entries:32767",
                            "template 31, 32767 entries, one key in Text38", 16e-3);
    std::printf("\nThe window with its 33 panels, medians:\n");
    for (const char* name : {"window/build", "window/show+paint", "window/destroy", "window/all"}) {
        if (const bench::Figure* f = reporter.find(name)) {
            std::printf("  %-20s %10s\n", name, bench::duration(f->seconds).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    window::applyLook(app);
    return bench::runAndReport(&argc, argv, registerAll, printFigures);
}
