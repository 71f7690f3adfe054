#include "look.h"
#include "main_window.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    window::applyLook(app);
    window::MainWindow form;
    form.show();
    return QApplication::exec();
}
