// The check the entry point makes before opening a window: is there any display to open it on?
#include "platform/display_check.h"

#include <cstdio>
#include <cstdlib>

namespace rubello {

std::string MissingDisplayMessage(const EnvironmentLookup& getenv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = getenv(name);
        if (value != nullptr && value[0] != '\0') return {};
    }
    return "Rubello: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
           "start it from a graphical desktop session.";
}

bool RequireDisplay() {
    std::string message = MissingDisplayMessage([](const char* name) { return std::getenv(name); });
    if (message.empty()) return true;
    std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

}  // namespace rubello
