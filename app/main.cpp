#include "first_paint.h"
#include "look.h"
#include "main_window.h"

#include <QApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

namespace {

std::string_view environment(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

// --help and --version answer on standard output and end the program before any display is
// needed, so that they work in a terminal, over ssh and for help2man-style tools. The first of
// them on the command line wins; every other argument is left to Qt, which takes its own
// options (-platform, -style, ...) and ignores the rest. Returns the exit status, or nothing
// when the window is to open.
std::optional<int> answerInfoOption(int argc, char* argv[])
{
    static constexpr std::string_view usage =
        "Usage: murelik [--help | --version]\n"
        "Write ready-made HTML and JavaScript snippets for your own web pages.\n"
        "\n"
        "murelik opens one window with 33 snippet templates. Fill in a template's fields\n"
        "and its snippet is written anew at every keystroke; a button copies it to the\n"
        "clipboard. The program reads and writes no files and keeps no settings.\n"
        "\n"
        "  -h, --help     print this help and exit\n"
        "      --version  print the version and exit\n"
        "\n"
        "Every other argument is ignored, except Qt's own options such as\n"
        "-platform offscreen or -style Fusion. The window needs an X11 display\n"
        "(DISPLAY) or a Wayland compositor (WAYLAND_DISPLAY); without one murelik\n"
        "says so on standard error and exits with status 1.\n";
    static constexpr std::string_view version = "murelik " MURELIK_VERSION "\n";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg{argv[i]};
        const std::string_view* answer = arg == "--help" || arg == "-h" ? &usage
                                         : arg == "--version"           ? &version
                                                                        : nullptr;
        if (answer != nullptr) {
            // A full disk or a closed pipe is a failure that the caller must see.
            const bool written = std::fwrite(answer->data(), 1, answer->size(), stdout) == answer->size();
            return written && std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
        }
    }
    return std::nullopt;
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
    if (const std::optional<int> status = answerInfoOption(argc, argv)) {
        return *status;
    }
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
