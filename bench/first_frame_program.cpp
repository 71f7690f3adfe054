// The program's own start (start::run, as app/main.cpp runs it), ended once the start is over:
// it says when the first frame is painted, and again once the work that waits for that frame
// is done too (bench::say). What startup_bench times. The installed program has no such switch.
#include "first_paint.h"
#include "start.h"

#include <QCoreApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    start::Options options;
    options.desktopFileName = MURELIK_APP_ID;
    options.firstFrame = [](QWidget&) { bench::say("painted"); };
    options.started = [](QWidget&) {
        bench::say("started");
        QCoreApplication::quit();
    };
    return start::run(argc, argv, options);
}
