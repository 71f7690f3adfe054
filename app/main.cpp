#include "start.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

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
        "clipboard. F12 opens the visible snippet in your web browser, as a page that\n"
        "murelik writes anew at each F12 into your cache directory:\n"
        "$XDG_CACHE_HOME/murelik/preview/template-NN.html, NN the template's number,\n"
        "with ~/.cache for $XDG_CACHE_HOME where it is not set. murelik writes no other\n"
        "file and keeps no settings.\n"
        "\n"
        "  -h, --help     print this help and exit\n"
        "      --version  print the version and exit\n"
        "\n"
        "Every other argument is ignored, except Qt's own options such as\n"
        "-platform offscreen; -style is taken but changes nothing, since the window\n"
        "keeps a look of its own. The window needs an X11 display (DISPLAY) or a\n"
        "Wayland compositor (WAYLAND_DISPLAY); without one murelik says so on\n"
        "standard error and exits with status 1.\n";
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

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = answerInfoOption(argc, argv)) {
        return *status;
    }
    // Lets the desktop match the window with its menu entry and icon.
    return start::run(argc, argv, {.desktopFileName = MURELIK_APP_ID});
}
