// What the SDL back end does with X11 directly: window shapes, the pointer, tolerating X
// errors, and surviving the loss of the display connection.
#include "platform/sdl/x11_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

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

Display* watchedDisplay = nullptr;
pid_t watchingProcess = 0;
XIOErrorHandler previousIoHandler = nullptr;
std::atomic<bool> connectionLost = false;

// Xlib calls this first for a broken connection of any display, then the display's exit handler.
int OnIoError(Display* display) {
    // A child forked with our handler (SDL shows message boxes from one) just ends, running
    // none of the parent's exit work.
    if (::getpid() != watchingProcess) ::_exit(1);
    if (display != watchedDisplay) return previousIoHandler ? previousIoHandler(display) : 0;
    if (!connectionLost) (void)std::fprintf(stderr, "Rubello: the display connection was lost; saving and closing.\n");
    return 0;
}

// An Xlib call that waits for the server's answer (SDL waits so while it moves or sizes the
// window) never returns once the connection is gone: it spins. If the frame loop has not ended
// the program this long after the loss, it ends here; the game was saved after its last move.
constexpr std::chrono::seconds StuckAfterLoss{5};

void EndIfStuck() {
    std::thread([] {
        std::this_thread::sleep_for(StuckAfterLoss);
        (void)std::fprintf(stderr, "Rubello: the window did not close after the display connection was lost; ending.\n");
        std::_Exit(1);
    }).detach();
}

// Returning, instead of exiting as Xlib's own handler does, leaves the connection marked broken.
void OnConnectionLost(Display*, void*) {
    if (!connectionLost.exchange(true)) EndIfStuck();
}

}  // namespace

void TolerateX11Errors() { XSetErrorHandler(IgnoreXError); }

void WatchX11Connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!X11Info(window, info)) return;
    watchedDisplay = info.info.x11.display;
    watchingProcess = ::getpid();
    const XIOErrorHandler previous = XSetIOErrorHandler(OnIoError);
    if (previous != OnIoError) previousIoHandler = previous;
    XSetIOErrorExitHandler(watchedDisplay, OnConnectionLost, nullptr);
}

bool X11ConnectionLost() { return connectionLost; }

}  // namespace rubello
