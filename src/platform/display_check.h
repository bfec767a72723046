// The check the entry point makes before opening a window: is there any display to open it on?
#pragma once

#include <functional>
#include <string>

namespace rubello {

using EnvironmentLookup = std::function<const char*(const char* name)>;

// Empty when an X or Wayland display is set or a video driver was chosen; otherwise the one
// line to tell the player.
std::string MissingDisplayMessage(const EnvironmentLookup& getenv);

// Checks the process environment; prints the line to standard error and returns false when
// there is no display.
bool RequireDisplay();

}  // namespace rubello
