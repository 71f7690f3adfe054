#include "first_paint.h"
#include "look.h"
#include "main_window.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

using XConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// Qt answers a missing display with an abort and a core dump. Where Qt would go to X, try the
// display first and say in one line what is missing; other platforms (offscreen, Wayland, a
// -platform on the command line) are left to Qt. The connection that proved the display is
// handed back to be held until Qt has its own: an X server that loses its last client resets
// and turns Qt away meanwhile.
bool displayOpens(int argc, char* argv[], XConnection& probe)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg{argv[i]};
        if (arg == "-platform" || arg == "--platform") {
            return true;
        }
    }
    const std::string_view platform = environment("QT_QPA_PLATFORM");
    if (!platform.empty() && !platform.starts_with("xcb")) {
        return true;
    }
    if (platform.empty() && !environment("WAYLAND_DISPLAY").empty()) {
        return true;
    }
    const std::string_view display = environment("DISPLAY");
    if (display.empty()) {
        std::fputs("murelik: cannot open a display: set DISPLAY or run under xvfb-run\n", stderr);
        return false;
    }
    probe.reset(xcb_connect(display.data(), nullptr));
    if (xcb_connection_has_error(probe.get()) != 0) {
        std::fprintf(stderr, "murelik: cannot open the display \"%s\": check DISPLAY or run under xvfb-run\n",
                     display.data());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    XConnection probe{nullptr, &xcb_disconnect};
    if (!displayOpens(argc, argv, probe)) {
        return EXIT_FAILURE;
    }
    QApplication app(argc, argv);
    probe.reset();
    // Lets the desktop match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(MURELIK_APP_ID));
    window::applyLook(app);
    window::MainWindow form;
    window::QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("MURELIK_EXIT_AFTER_FIRST_PAINT")) {
        form.installEventFilter(&quitAfterFirstPaint);
    }
    form.show();
    return QApplication::exec();
}
