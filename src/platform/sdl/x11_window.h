// What the SDL back end does with X11 directly: window shapes, the pointer, tolerating X
// errors, and surviving the loss of the display connection.
#pragma once

#include <SDL.h>

#include <vector>

#include "common/Rect.h"

namespace rubello {

// Sets the window's visible shape to the union of `bands`; an empty list removes any shape.
// Does nothing (false) when the window is not an X11 window.
bool SetX11WindowShape(SDL_Window* window, const std::vector<Rect>& bands);

// The pointer relative to the window's top-left corner, asked of the X server itself: SDL's
// global pointer state is cached and, with XInput2, refreshed only by raw device motion, which
// synthesised or remote pointer moves do not produce. False when the window is not an X11 window
// or the pointer is on another screen.
bool QueryX11Pointer(SDL_Window* window, int& x, int& y);

// Makes X protocol errors (for example a request about a window another program has just
// closed) harmless instead of ending the process. Must run before SDL opens the display.
void TolerateX11Errors();

// Makes the loss of the window's display connection (the X server ended, the session logged
// out) something the program hears of instead of dying from: Xlib would otherwise end the
// process on the spot. Afterwards X11ConnectionLost() is true, calls on the connection fail
// harmlessly, and the program can run its normal shutdown without the display. Does nothing when
// the window is not an X11 window.
void WatchX11Connection(SDL_Window* window);
bool X11ConnectionLost();

}  // namespace rubello
