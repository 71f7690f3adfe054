#pragma once

#include <thread>

namespace start {

// Start-up work that Qt would do later on the main thread, begun on threads of their own at the
// start of main while the main thread connects to the display: fontconfig's initialisation
// (reading its configuration and font caches, a third of the first font lookup) and, where the
// window goes to an X server, loading the X11 platform plugin and the compose input plugin with
// the libraries they need. Qt then finds both done.
class StartAhead {
public:
    explicit StartAhead(bool x11);
    ~StartAhead();
    StartAhead(const StartAhead&) = delete;
    StartAhead& operator=(const StartAhead&) = delete;

    // Waits for the threads. Call it once QApplication exists and before the first font is
    // used: Qt's first call into fontconfig must come after the initialisation.
    void join();

private:
    std::thread fonts_;
    std::thread plugins_;
};

}  // namespace start
