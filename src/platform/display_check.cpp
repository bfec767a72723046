// The check the entry point makes before opening a window: is there any display to open it on?
#include "platform/display_check.h"

#include <cstdio>
#include <cstdlib>

namespace rubello {

// Any of the three variables is enough, so a chosen SDL_VIDEODRIVER passes even when neither
// display variable is set.
std::string MissingDisplayMessage(const EnvironmentLookup& getenv) {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = getenv(name);
        // An empty value counts as unset.
        if (value != nullptr && value[0] != '\0') return {};
    }
    return "Rubello: no display found (DISPLAY and WAYLAND_DISPLAY are not set); "
           "start it from a graphical desktop session.";
}

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

// Example: DISPLAY=":0" with WAYLAND_DISPLAY="wayland-0" gives "x11,wayland"; only WAYLAND_DISPLAY
// gives "wayland"; a set SDL_VIDEODRIVER gives empty regardless.
std::string DisplayDrivers(const EnvironmentLookup& getenv) {
    if (IsSet(getenv("SDL_VIDEODRIVER"))) return {};
    std::string drivers;
    if (IsSet(getenv("DISPLAY"))) drivers = "x11";
    if (IsSet(getenv("WAYLAND_DISPLAY"))) drivers += drivers.empty() ? "wayland" : ",wayland";
    return drivers;
}

// DISPLAY comes first, then WAYLAND_DISPLAY; unset or empty ones are skipped.
std::string DisplayNames(const EnvironmentLookup& getenv) {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = getenv(name);
        if (!IsSet(value)) continue;
        if (!names.empty()) names += " / ";
        names += value;
    }
    return names;
}

// Reads the real process environment through std::getenv.
bool RequireDisplay() {
    std::string message = MissingDisplayMessage([](const char* name) { return std::getenv(name); });
    if (message.empty()) return true;
    (void)std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

}  // namespace rubello
