#pragma once

#include <functional>

class QWidget;

namespace start {

struct Options {
    // The name of the desktop entry, so that the desktop matches the window with its menu entry
    // and icon; none where the program is not installed with one.
    const char* desktopFileName = nullptr;
    // Called with the window just before it is shown.
    std::function<void(QWidget&)> beforeShow;
    // Called once the window's first frame is painted and handed to the display.
    std::function<void(QWidget&)> firstFrame;
    // Called right after firstFrame, once the work that waits for the first frame is done too
    // (the window has its icon): the start is over.
    std::function<void(QWidget&)> started;
};

// The program's whole run, from the display check to the end of the event loop: what the
// program's main does, and what start-up measurements time. Returns the exit status.
int run(int argc, char* argv[], const Options& options = {});

}  // namespace start
