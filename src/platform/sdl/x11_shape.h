// Window shapes through the X SHAPE extension, where the video driver is X11.
#pragma once

#include <SDL.h>

#include <vector>

#include "common/Rect.h"

namespace rubello {

// Sets the window's visible shape to the union of `bands`; an empty list removes any shape.
// Does nothing (false) when the window is not an X11 window.
bool SetX11WindowShape(SDL_Window* window, const std::vector<Rect>& bands);

}  // namespace rubello
