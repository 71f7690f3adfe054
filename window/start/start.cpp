#include "start.h"

#include "display_check.h"
#include "look.h"
#include "main_window.h"
#include "program_icon.h"
#include "qt_translation.h"
#include "start_ahead.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace start {

int run(int argc, char* argv[], const Options& options)
{
    DisplayCheck display(argc, argv);
    if (!display.opens()) {
        std::fprintf(stderr, "%s\n", display.message().c_str());
        return EXIT_FAILURE;
    }
    // Qt keeps the arguments for the application's lifetime.
    std::vector<char*> args(argv, argv + argc);
    std::string platformOption = "-platform";
    std::string platform = display.platform();
    if (!platform.empty()) {
        args.push_back(platformOption.data());
        args.push_back(platform.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);

    StartAhead ahead(display.x11());
    QApplication app(count, args.data());
    display.release();
    ahead.join();
    if (options.desktopFileName != nullptr) {
        QGuiApplication::setDesktopFileName(QString::fromUtf8(options.desktopFileName));
    }
    loadQtTranslation(app);
    window::applyLook(app);
    window::MainWindow form;
    // Given here, before the window is shown, so that its first mapping carries it.
    form.setWindowIcon(programIcon());
    if (options.beforeShow) {
        options.beforeShow(form);
    }
    form.show();
    return QApplication::exec();
}

}  // namespace start
