#include "start.h"

#include "display_check.h"
#include "look.h"
#include "main_window.h"
#include "program_icon.h"
#include "qt_translation.h"
#include "start_ahead.h"

#include <QApplication>
#include <QEvent>
#include <QMetaObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace start {

namespace {

// How long the icon waits for the first frame at most. A window that the desktop maps out of
// sight (on another workspace, or under other windows without a compositor) is painted only
// once it is seen, and its task bar entry wants the icon meanwhile.
constexpr int kIconWaitLimitMs = 1000;

// What the first frame does not need, done once that frame is painted and handed to the
// display: the window's icon. On X11 its seven pictures go to the server as a window property,
// about 100 KB that the server would otherwise take in before it maps and paints the window.
class AfterFirstFrame final : public QObject {
public:
    AfterFirstFrame(QWidget& form, const Options& options) : QObject(&form), form_(form), options_(options)
    {
        form.installEventFilter(this);
        limit_.setSingleShot(true);
        connect(&limit_, &QTimer::timeout, this, &AfterFirstFrame::dress);
        limit_.start(kIconWaitLimitMs);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: it runs once the whole frame is painted and flushed.
            QMetaObject::invokeMethod(this, &AfterFirstFrame::painted, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void painted()
    {
        if (options_.firstFrame) {
            options_.firstFrame(form_);
        }
        dress();
        if (options_.started) {
            options_.started(form_);
        }
        deleteLater();
    }

    void dress()
    {
        if (dressed_) {
            return;
        }
        dressed_ = true;
        limit_.stop();
        form_.setWindowIcon(programIcon());
    }

    QWidget& form_;
    const Options& options_;
    QTimer limit_;
    bool dressed_ = false;
};

}  // namespace

int run(int argc, char* argv[], const Options& options)
{
    DisplayCheck display(argc, argv);
    if (!display.opens()) {
        std::fprintf(stderr, "%s\n", display.message().c_str());
        return EXIT_FAILURE;
    }
    // Qt keeps the arguments for the application's lifetime.
    std::vector<char*> args(argv, argv + argc);
    std::string platformOption = "-platform";
    std::string platform = display.platform();
    if (!platform.empty()) {
        args.push_back(platformOption.data());
        args.push_back(platform.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    StartAhead ahead(display.x11());
    QApplication app(count, args.data());
    display.release();
    ahead.join();
    if (options.desktopFileName != nullptr) {
        QGuiApplication::setDesktopFileName(QString::fromUtf8(options.desktopFileName));
    }
    loadQtTranslation(app);
    window::applyLook(app);
    window::MainWindow form;
    new AfterFirstFrame(form, options);
    if (options.beforeShow) {
        options.beforeShow(form);
    }
    form.show();
    return QApplication::exec();
}

}  // namespace start
