// The one interface through which the game reaches the operating system.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Rect.h"
#include "platform/AudioSystem.h"
#include "platform/PixelView.h"
#include "common/window_size.h"
#include "platform/PlatformMessage.h"

namespace rubello {

struct WindowOptions {
    std::string title;
    int width = WindowWidth;
    int height = WindowHeight;
    int backgroundColour = 0xFFFFFF;  // 0xRRGGBB
    bool borderless = true;
    bool resizable = false;
};

// Show commands given to `ShowWindow`, as the entry point receives them.
inline constexpr int ShowHide = 0;
inline constexpr int ShowNormal = 1;
inline constexpr int ShowMinimized = 2;

// Implemented by the SDL back end (the real window) and the headless back end (tests, tools).
// Every operation except the audio players runs on the window thread. Coordinates are client
// coordinates of the window's picture, which keeps the size given at creation. Text handed in
// or out (titles, messages, clipboard) is Windows-1252, the game's character set.
class Platform {
public:
    virtual ~Platform() = default;

    // The window. `CreateWindow` fails with a one-line reason in `error`.
    virtual bool CreateWindow(const WindowOptions& options, std::string& error) = 0;
    // Destroys the window and queues a `Destroy` message.
    virtual void DestroyWindow() = 0;
    virtual void ShowWindow(int showCommand) = 0;
    // Places the window on the desktop (position and size), shown, not topmost.
    virtual void PlaceWindow(int x, int y, int width, int height) = 0;
    virtual void Minimize() = 0;
    virtual void Restore() = 0;
    // The visible shape: `area` with corner ellipses of cornerWidth × cornerHeight; 0 corners
    // give a plain rectangle.
    virtual void SetWindowShape(const Rect& area, int cornerWidth, int cornerHeight) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // The window's icon (on X11 its _NET_WM_ICON): width × height pixels of 4 bytes, blue,
    // green, red, alpha, rows top-down and packed.
    virtual void SetIcon(int width, int height, const std::vector<uint8_t>& bgra) = 0;
    // Empty while the window is minimised.
    virtual Rect GetClientRect() = 0;
    virtual void GetCursorPos(int& x, int& y) = 0;
    virtual void GetScreenSize(int& width, int& height) = 0;
    // Bit 0 Shift, bit 1 Ctrl, bit 2 Alt, as held right now.
    virtual int GetModifierState() = 0;
    // Clipboard text in Windows-1252; false (text untouched) when there is none.
    virtual bool GetClipboardText(std::string& text) = 0;
    // Puts Windows-1252 text on the clipboard; false when it could not (a platform without a
    // clipboard has none to put it on).
    virtual bool PutClipboardText(const std::string& text);

    // Messages and time.
    virtual bool PeekMessage(PlatformMessage& message) = 0;
    // Sleeps until a message is waiting or `timeoutMs` milliseconds have passed.
    virtual void WaitForMessage(int timeoutMs) = 0;
    // Whether WakeFromAnyThread ends a WaitForMessage. Where it cannot (a back end without
    // threads), the window polls what other threads would report.
    virtual bool WakesFromAnyThread() const { return false; }
    // Ends the current or next WaitForMessage; safe from any thread. It queues no message.
    virtual void WakeFromAnyThread() {}
    virtual void PostMessage(const PlatformMessage& message) = 0;
    // What the platform does with a message the window did not consume: a `Close` destroys the
    // window; the rest need nothing here.
    virtual void DefaultHandling(const PlatformMessage& message) = 0;
    virtual uint32_t NowMs() = 0;

    // Presentation: pictures are copied into one window-sized frame, which `ShowFrame` shows
    // once, only when something changed.
    virtual void Present(const PixelView& view, const Rect& source, int dstX, int dstY) = 0;
    virtual void FillFrame(const Rect& area, int colour) = 0;
    virtual void ShowFrame() = 0;

    // The window shows the picture `scale` times its size (1 or 2), the pointer mapped back.
    // Everything the game passes and reads stays in picture pixels: placement, client area,
    // pointer, shape, and the screen size, which reads as the desktop divided by the scale.
    // Full screen ignores the scale; it applies again when full screen ends.
    virtual void SetWindowScale(int scale) = 0;
    virtual int WindowScale() const = 0;

    // Desktop full screen with the picture scaled to fit and the pointer mapped back.
    virtual bool EnterFullScreen() = 0;
    virtual void LeaveFullScreen() = 0;
    virtual bool IsFullScreen() const = 0;

    // Shows a message and waits for the user; also printed to standard error.
    virtual void ShowMessageBox(const std::string& title, const std::string& text) = 0;
    // Opens a web address with the desktop's default handler. False when it cannot be started.
    virtual bool OpenAddress(const std::string& address) = 0;

    virtual AudioSystem& Audio() = 0;

    // The platform the free functions (`ShowMessage`, `OpenDocument`) use: the one attached to
    // the window. May be null before that.
    static Platform* Current();
    static void SetCurrent(Platform* platform);
};

}  // namespace rubello
