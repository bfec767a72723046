// What the SDL back end does with X11 directly: window shapes, and tolerating X errors.
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace rubello {

bool SetX11WindowShape(SDL_Window* window, const std::vector<Rect>& bands) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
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

namespace {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

void TolerateX11Errors() { XSetErrorHandler(IgnoreXError); }

}  // namespace rubello
