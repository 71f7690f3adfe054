// The program's start cut into its phases: the same steps as start::run, each followed by
// the time on the steady clock (shared by all processes on the machine, so the parent can set
// it against the moment it spawned this one) and the peak memory so far. startup_bench runs it
// and prints the medians; it ends after the first painted frame, the window's icon and the
// window's teardown.
#include "first_paint.h"
#include "look.h"
#include "main_window.h"
#include "program_icon.h"
#include "qt_translation.h"
#include "start_ahead.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

void mark(const char* phase)
{
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
    std::printf("%s %lld %ld\n", phase, static_cast<long long>(ns.count()), bench::peakKiB());
}

class PaintSeen : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[])
{
    mark("main");
    // As start::run does it: fontconfig and, on X11, the platform plugins begun on threads.
    start::StartAhead ahead(qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb"));
    QApplication app(argc, argv);
    ahead.join();
    mark("application");
    start::loadQtTranslation(app);
    window::applyLook(app);
    mark("look");
    // What the panels' first caption would otherwise pay for: the font database and the
    // Japanese face. Measured apart, since the empty baseline window never draws a letter.
    QFontMetrics(QApplication::font()).horizontalAdvance(QStringLiteral("設置方法"));
    mark("fonts");
    auto form = std::make_unique<window::MainWindow>();
    mark("panels");
    PaintSeen paint;
    form->installEventFilter(&paint);
    form->show();
    // The frame whose paint began is finished when the events of that round are done.
    while (!paint.seen) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QApplication::processEvents();
    mark("painted");
    // What start::run does once the first frame is painted.
    form->setWindowIcon(start::programIcon());
    QApplication::processEvents();
    mark("icon");
    form.reset();
    mark("destroyed");
    std::fflush(stdout);
    return 0;
}
