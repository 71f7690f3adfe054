#include "start_ahead.h"

#include <fontconfig/fontconfig.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace start {

namespace {

// Loaded as Qt loads its plugins, and kept loaded as Qt keeps them: Qt's own dlopen of the same
// file then only counts one more user.
void preload(const char* directory, const char* file)
{
    const std::string path = std::string(QT_PLUGINS_DIR) + '/' + directory + '/' + file;
    dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
}

// Qt takes the compose input plugin unless another input method is asked for.
bool composeInput()
{
    const char* module = std::getenv("QT_IM_MODULE");
    return module == nullptr || *module == '\0' || std::string_view(module) == "compose";
}

}  // namespace

StartAhead::StartAhead(bool x11) : fonts_([] { FcInit(); })
{
    if (x11) {
        const bool compose = composeInput();
        plugins_ = std::thread([compose] {
            preload("platforms", "libqxcb.so");
            if (compose) {
                preload("platforminputcontexts", "libcomposeplatforminputcontextplugin.so");
            }
        });
    }
}

StartAhead::~StartAhead()
{
    join();
}

void StartAhead::join()
{
    if (fonts_.joinable()) {
        fonts_.join();
    }
    if (plugins_.joinable()) {
        plugins_.join();
    }
}

}  // namespace start
