#include "start.h"

#include "display_check.h"
#include "look.h"
#include "main_window.h"
#include "start_ahead.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace window {

int run(int argc, char* argv[], const StartOptions& options)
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
    applyLook(app);
    MainWindow form;
    if (options.beforeShow) {
        options.beforeShow(form);
    }
    form.show();
    return QApplication::exec();
}

}  // namespace window
