#pragma once

#include <string>

struct xcb_connection_t;

namespace start {

// Qt answers a display it cannot open with an abort and a core dump. Before Qt starts, this
// goes through the platforms that Qt would try, in Qt's order, and tries the display of each
// (the X server, the Wayland compositor's socket); where none answers, it says in one line what
// is missing. Other platforms (offscreen, a -platform on the command line) are left to Qt.
class DisplayCheck {
public:
    DisplayCheck(int argc, char* argv[]);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool opens() const { return opens_; }
    // What to tell the user when no display opens, one line without its line break.
    const std::string& message() const { return message_; }
    // The platform that answered where Qt would first try one that does not (a stale Wayland
    // socket before a working X display), so that Qt goes there directly; otherwise empty.
    const std::string& platform() const { return platform_; }
    // Whether Qt goes to an X server (until release()).
    bool x11() const { return probe_ != nullptr; }
    // The connection that proved the X display is held until Qt has its own: an X server that
    // loses its last client resets and turns Qt away meanwhile.
    void release();

private:
    bool opens_ = false;
    std::string message_;
    std::string platform_;
    xcb_connection_t* probe_ = nullptr;
};

}  // namespace start
