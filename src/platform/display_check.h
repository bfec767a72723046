// The check the entry point makes before opening a window: is there any display to open it on?
#pragma once

#include <functional>
#include <string>

namespace rubello {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// Empty when an X or Wayland display is set or a video driver was chosen; otherwise the one
// line to tell the player.
std::string MissingDisplayMessage(const EnvironmentLookup& getenv);

// The video drivers to try, for SDL's driver hint: those of the displays the environment
// names ("x11" for DISPLAY, "wayland" for WAYLAND_DISPLAY), so that a display that does not
// answer fails the start instead of leaving the game on an invisible stand-in. Empty when the
// environment chose a driver (SDL_VIDEODRIVER) or names no display.
std::string DisplayDrivers(const EnvironmentLookup& getenv);

// The displays the environment names, for messages: ":0", "wayland-0" or ":0 / wayland-0".
std::string DisplayNames(const EnvironmentLookup& getenv);

// Checks the process environment; prints the line to standard error and returns false when
// there is no display.
bool RequireDisplay();

}  // namespace rubello
