// What the SDL back end does with X11 directly: window shapes, the pointer, and tolerating X
// errors.
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace rubello {

namespace {

bool X11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool SetX11WindowShape(SDL_Window* window, const std::vector<Rect>& bands) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    Display* display = info.info.x11.display;
    ::Window xwindow = info.info.x11.window;
    int eventBase = 0;
    int errorBase = 0;
    if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
    if (bands.empty()) {
        XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        rects.reserve(bands.size());
        for (const Rect& r : bands) {
            rects.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                             static_cast<unsigned short>(r.Width()), static_cast<unsigned short>(r.Height())});
        }
        XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                ShapeSet, YXBanded);
    }
    XFlush(display);
    return true;
}

bool QueryX11Pointer(SDL_Window* window, int& x, int& y) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return false;
    ::Window root = 0;
    ::Window child = 0;
    int rootX = 0;
    int rootY = 0;
    unsigned int buttons = 0;
    return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &rootX, &rootY, &x, &y,
                         &buttons) != 0;
}

namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void TolerateX11Errors() { XSetErrorHandler(IgnoreXError); }

}  // namespace rubello
