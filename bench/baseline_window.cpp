// The start-up baseline: the least Qt program with a window of the program's size, an empty
// QWidget of 500 x 405. With MURELIK_EXIT_AFTER_FIRST_PAINT set it ends once its first frame
// is painted, as the program does.
#include "first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget form;
    form.resize(500, 405);
    window::QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("MURELIK_EXIT_AFTER_FIRST_PAINT")) {
        form.installEventFilter(&quitAfterFirstPaint);
    }
    form.show();
    return QApplication::exec();
}
