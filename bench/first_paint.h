#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

// The peak resident set so far, in KiB. Read without the heap, so that asking does not add to
// what it measures.
inline long peakKiB()
{
    char text[4096];
    const int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0) {
        return 0;
    }
    text[n] = '\0';
    const char* line = std::strstr(text, "VmHWM:");
    return line == nullptr ? 0 : std::strtol(line + 6, nullptr, 10);
}

// For start-up measurements: writes WHAT ("painted" once the first frame is painted), the moment
// on the steady clock in nanoseconds (which every process on the machine shares) and the peak
// memory so far in KiB to standard output, so that startup_bench can time the start apart from
// the exit and tell the memory of the first frame from what comes after it.
inline void say(const char* what)
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("%s %lld %ld\n", what,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()), peakKiB());
    std::fflush(stdout);
}

// Installed on a window, ends the event loop once the window's first frame is painted, and
// first says so.
class QuitAfterFirstPaint : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: it runs once the whole frame is painted and handed to the display.
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    say("painted");
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace bench
