#include "display_check.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace start {

namespace {

const char* environment(const char* name)
{
    return std::getenv(name);
}

std::string_view environmentView(const char* name)
{
    const char* value = environment(name);
    return value == nullptr ? std::string_view{} : std::string_view{value};
}

// The platforms Qt tries when none is named: the Wayland compositor first where the session
// points to one, then the X server.
std::vector<std::string> defaultPlatforms()
{
    std::vector<std::string> platforms;
    if (environment("WAYLAND_DISPLAY") != nullptr || environmentView("XDG_SESSION_TYPE") == "wayland") {
        platforms.emplace_back("wayland");
    }
    platforms.emplace_back("xcb");
    return platforms;
}

std::vector<std::string> splitList(std::string_view list)
{
    std::vector<std::string> out;
    while (!list.empty()) {
        const std::size_t end = list.find(';');
        if (end != 0) {
            out.emplace_back(list.substr(0, end));
        }
        if (end == std::string_view::npos) {
            break;
        }
        list.remove_prefix(end + 1);
    }
    return out;
}

// The name the Wayland client library connects to, as it would resolve it.
std::string waylandName()
{
    const char* name = environment("WAYLAND_DISPLAY");
    return name == nullptr ? std::string("wayland-0") : std::string(name);
}

// A compositor answers on its socket; a socket left behind by one that has gone refuses.
bool waylandAnswers()
{
    if (environment("WAYLAND_SOCKET") != nullptr) {
        return true;  // a socket handed over by the parent: Qt's to use
    }
    const std::string name = waylandName();
    std::string path;
    if (name.starts_with('/')) {
        path = name;
    } else {
        const char* runtime = environment("XDG_RUNTIME_DIR");
        if (runtime == nullptr || *runtime == '\0') {
            return false;
        }
        path = std::string(runtime) + '/' + name;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.empty() || path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    const bool answers = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return answers;
}

}  // namespace

DisplayCheck::DisplayCheck(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg{argv[i]};
        if (arg == "-platform" || arg == "--platform") {
            opens_ = true;
            return;
        }
    }
    const std::string_view named = environmentView("QT_QPA_PLATFORM");
    const std::vector<std::string> platforms = named.empty() ? defaultPlatforms() : splitList(named);
    bool triedWayland = false;
    bool triedX = false;
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        const std::string& platform = platforms[i];
        const std::string_view plugin = std::string_view(platform).substr(0, platform.find(':'));
        bool answers = true;  // a platform of no display of its own is Qt's to judge
        if (plugin.starts_with("wayland")) {
            triedWayland = true;
            answers = waylandAnswers();
        } else if (plugin == "xcb") {
            triedX = true;
            const char* display = environment("DISPLAY");
            answers = display != nullptr && *display != '\0';
            if (answers) {
                probe_ = xcb_connect(display, nullptr);
                answers = xcb_connection_has_error(probe_) == 0;
                if (!answers) {
                    release();
                }
            }
        }
        if (answers) {
            opens_ = true;
            if (i > 0) {
                platform_ = platform;
            }
            return;
        }
    }

    const std::string display{environmentView("DISPLAY")};
    const std::string wayland = "the Wayland display \"" + waylandName() + '"';
    if (triedWayland && !triedX) {
        message_ = "murelik: cannot open " + wayland + ": check WAYLAND_DISPLAY or QT_QPA_PLATFORM";
    } else if (triedWayland && display.empty()) {
        message_ = "murelik: cannot open " + wayland + ": check WAYLAND_DISPLAY, set DISPLAY or run under xvfb-run";
    } else if (triedWayland) {
        message_ = "murelik: cannot open " + wayland + " nor the display \"" + display +
                   "\": check WAYLAND_DISPLAY and DISPLAY or run under xvfb-run";
    } else if (display.empty()) {
        message_ = "murelik: cannot open a display: set DISPLAY or run under xvfb-run";
    } else {
        message_ = "murelik: cannot open the display \"" + display + "\": check DISPLAY or run under xvfb-run";
    }
}

DisplayCheck::~DisplayCheck()
{
    release();
}

void DisplayCheck::release()
{
    if (probe_ != nullptr) {
        xcb_disconnect(probe_);
        probe_ = nullptr;
    }
}

}  // namespace start
