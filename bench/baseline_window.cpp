// The start-up baseline: the least Qt program with a window of the program's size, an empty
// QWidget of 500 x 405. It ends once its first frame is painted, as the program's start-up
// build does.
#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget form;
    form.resize(500, 405);
    bench::QuitAfterFirstPaint quitAfterFirstPaint;
    form.installEventFilter(&quitAfterFirstPaint);
    form.show();
    return QApplication::exec();
}
