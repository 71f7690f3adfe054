// The program's whole run as the installed program makes it (start::run), on the offscreen
// platform: the window gets its icon right after its first frame, and a window that is never
// painted gets it all the same.
#include "start.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

QList<QSize> iconSizes()
{
    QList<QSize> sizes;
    for (int size : {16, 22, 24, 32, 48, 64, 128}) {
        sizes << QSize(size, size);
    }
    return sizes;
}

int runProgram(const start::Options& options)
{
    char name[] = "murelik";
    char* argv[] = {name, nullptr};
    return start::run(1, argv, options);
}

// Keeps every paint from the window, as a desktop that maps it out of sight would.
class PaintEater : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }
};

}  // namespace

class StartRunTest : public QObject {
    Q_OBJECT

private slots:
    void theIconComesRightAfterTheFirstFrame()
    {
        QStringList steps;
        QList<QSize> sizes;
        QList<QSize> platformSizes;
        start::Options options;
        options.firstFrame = [&](QWidget&) { steps << QStringLiteral("first frame"); };
        options.started = [&](QWidget& form) {
            steps << QStringLiteral("started");
            sizes = form.windowIcon().availableSizes();
            platformSizes = form.windowHandle()->icon().availableSizes();
            QCoreApplication::quit();
        };
        QCOMPARE(runProgram(options), 0);
        QCOMPARE(steps, (QStringList{QStringLiteral("first frame"), QStringLiteral("started")}));
        QCOMPARE(sizes, iconSizes());
        // What the platform puts on the window (on X11 its _NET_WM_ICON property).
        QCOMPARE(platformSizes, iconSizes());
    }

    void aWindowNeverPaintedGetsItsIconAllTheSame()
    {
        QWidget* window = nullptr;
        QStringList steps;
        QList<QSize> sizes;
        QElapsedTimer shown;
        start::Options options;
        options.beforeShow = [&](QWidget& form) {
            window = &form;
            form.installEventFilter(new PaintEater(&form));
            shown.start();
            auto* poll = new QTimer(&form);
            QObject::connect(poll, &QTimer::timeout, [&] {
                if (!window->windowIcon().isNull() || shown.elapsed() > 10000) {
                    sizes = window->windowIcon().availableSizes();
                    QCoreApplication::quit();
                }
            });
            poll->start(20);
        };
        options.firstFrame = [&](QWidget&) { steps << QStringLiteral("first frame"); };
        options.started = [&](QWidget&) { steps << QStringLiteral("started"); };
        QCOMPARE(runProgram(options), 0);
        QCOMPARE(sizes, iconSizes());
        QCOMPARE(steps, QStringList());
    }
};

QTEST_APPLESS_MAIN(StartRunTest)
#include "start_run_test.moc"
