// The program's own start (start::run, as app/main.cpp runs it), ended once the window's first
// frame is painted: what startup_bench times. The installed program has no such switch.
#include "first_paint.h"
#include "start.h"

#include <QWidget>

int main(int argc, char* argv[])
{
    start::Options options;
    options.desktopFileName = MURELIK_APP_ID;
    options.beforeShow = [](QWidget& form) { form.installEventFilter(new bench::QuitAfterFirstPaint(&form)); };
    return start::run(argc, argv, options);
}
