// The page's form of sdl/x11_window.h: the window is a canvas in a web page, with no X11
// connection to lose, no shape (the page around it shows through nothing) and the pointer as the
// page last reported it.
#include "platform/sdl/x11_window.h"

namespace rubello {

bool SetX11WindowShape(SDL_Window*, const std::vector<Rect>&) { return false; }

bool QueryX11Pointer(SDL_Window* window, int& x, int& y) {
    if (window == nullptr) return false;
    SDL_GetMouseState(&x, &y);
    return true;
}

void TolerateX11Errors() {}

void WatchX11Connection(SDL_Window*) {}

bool X11ConnectionLost() { return false; }

}  // namespace rubello
