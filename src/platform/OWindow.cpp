// The game's one window: turns platform messages into event operations and runs the frame loop.
#include "platform/OWindow.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "common/window_size.h"

#include "common/due_time.h"

namespace rubello {

OWindow::OWindow() = default;

OWindow::~OWindow() {
    // Clears the global platform only while it still points at this window's own, so the free
    // functions never reach a platform this destructor is about to free, and a platform made
    // current elsewhere is left alone.
    if (platform && Platform::Current() == platform.get()) Platform::SetCurrent(nullptr);
}

void OWindow::AttachPlatform(std::unique_ptr<Platform> newPlatform) {
    // The old platform is unregistered before the unique_ptr frees it. A null `newPlatform` leaves
    // whatever is current untouched.
    if (platform && Platform::Current() == platform.get()) Platform::SetCurrent(nullptr);
    platform = std::move(newPlatform);
    if (platform) Platform::SetCurrent(platform.get());
}

bool OWindow::OnCreate() { return false; }
void OWindow::OnDestroy() {}
void OWindow::OnCloseRequest() {
    // `closing` must be set before `RequestClose`; otherwise `RequestClose` would call
    // `OnCloseRequest` again without end.
    closing = true;
    RequestClose();
}
void OWindow::OnActivate() {}
void OWindow::OnTick(int) {}
void OWindow::OnPaint(int) {}
void OWindow::OnMouseMove(int, int) {}
void OWindow::OnLButtonDown(int, int) {}
void OWindow::OnRButtonDown(int, int) {}
void OWindow::OnLButtonUp(int, int) {}
void OWindow::OnRButtonUp(int, int) {}
void OWindow::OnLButtonDblClk(int, int) {}
void OWindow::OnKeyDown(int, int) {}
void OWindow::OnKeyUp(int, int) {}
void OWindow::OnChar(signed char, int) {}
void OWindow::OnSize() {}
void OWindow::OnMenuCommand(MenuItem*) {}

void OWindow::ShowRestored(bool restore) {
    if (!platform) return;
    if (restore) {
        platform->Restore();
    } else {
        platform->Minimize();
    }
}

bool OWindow::Create(const char* captionText, const char* /*className*/, int w, int h, int show) {
    // A width or height of 0 keeps the size already stored, for instance by `MoveTo`.
    if (w != 0 && h != 0) {
        width = w;
        height = h;
    }
    showCommand = show;
    if (!platform) {
        if (Platform* other = Platform::Current()) {
            other->ShowMessageBox("Error", "Can't register window class");
        } else {
            (void)std::fprintf(stderr, "Can't register window class\n");
        }
        return false;
    }
    WindowOptions options;
    options.title = captionText ? captionText : "";
    options.width = width > 0 ? width : WindowWidth;
    options.height = height > 0 ? height : WindowHeight;
    options.backgroundColour = backgroundColour;
    options.borderless = popupStyle;
    options.resizable = !fixedSize;
    std::string error;
    if (!platform->CreateWindow(options, error)) {
        // One line with the reason; the platform shows it only where it can show a window.
        platform->ShowMessageBox("Error", error.empty() ? "Can't create window" : "Can't create window: " + error);
        return false;
    }
    // Set before `OnCreate` runs so that calls made from it, such as `SetTitle` or
    // `InvalidateArea`, reach the platform. It stays true if `OnCreate` fails.
    created = true;
    eraseColour = backgroundColour;
    (void)std::snprintf(caption, sizeof caption, "%s", options.title.c_str());  // cut to fit
    ReadClientSize();
    if (OnCreate()) return true;
    OnDestroy();
    return false;
}

void OWindow::ShowAndUpdate() {
    if (!created) return;
    platform->ShowWindow(showCommand);
    // The whole client area is erased and then painted with presentation limited to it, so the
    // first frame shown is complete.
    const Rect client{0, 0, width, height};
    platform->FillFrame(client, eraseColour);
    Paint(client);
    platform->ShowFrame();
}

int OWindow::RunMessageLoop() {
    if (!created) return 0;
    // Ticks measure from the loop's start, not from the platform clock's origin.
    lastTickTime = platform->NowMs();
    for (;;) {
        PlatformMessage message;
        // One message per pass, each followed by `ShowFrame`, which shows only when something
        // changed.
        if (platform->PeekMessage(message)) {
            if (message.type == MessageType::Quit) {
                quitCode = static_cast<int>(message.code);
                break;
            }
            HandleMessage(message);
        } else {
            platform->WaitForMessage(WaitBeforeTickMs(platform->NowMs()));
            // `TickIfDue` still requires a full period. A message that ends the wait early gets
            // handled on the next pass, and no tick happens yet.
            TickIfDue();
        }
        platform->ShowFrame();
    }
    OnDestroy();
    return quitCode;
}

// 0 means due at the next period, so `RestLeftMs` returns 0 and the loop wakes every tick period.
int OWindow::NextTickDueMs() { return 0; }

int OWindow::WaitBeforeTickMs(uint32_t now) {
    const int rest = RestLeftMs(now);
    // With no rest, the wait is one period. `max` with 1 keeps a zero or negative `tickPeriod`
    // from turning into a zero wait.
    return rest > 0 ? rest : std::max(tickPeriod, 1);
}

int OWindow::RestLeftMs(uint32_t now) {
    const int period = std::max(tickPeriod, 1);
    if (inputSinceTick) return 0;
    const int due = NextTickDueMs();
    if (due <= period) return 0;
    // The rest rounds up to whole periods and is capped at `LongestRestMs`. With period 100 and
    // due 250: 3 periods, deadline 300, and after 120 ms waited, 180 is left. `NeverDue` gives 600
    // periods, which is 60000 ms.
    const int64_t periods = due == NeverDue ? LongestRestMs / period : (int64_t{due} + period - 1) / period;
    const int64_t deadline = std::min<int64_t>(periods * period, LongestRestMs);
    // The unsigned difference, read as signed, survives the 32-bit millisecond clock wrapping.
    const int64_t waited = static_cast<int32_t>(now - lastTickTime);
    // At least 1 even after the deadline has passed, so a positive value always means the rest was
    // in force.
    return static_cast<int>(std::max<int64_t>(deadline - waited, 1));
}

bool OWindow::RunFramePass() {
    if (!created) return false;
    if (!framePassesStarted) {
        framePassesStarted = true;
        // The first pass starts the tick clock, as `RunMessageLoop` does on entry.
        lastTickTime = platform->NowMs();
    }
    PlatformMessage message;
    while (platform->PeekMessage(message)) {
        if (message.type == MessageType::Quit) {
            quitCode = static_cast<int>(message.code);
            OnDestroy();
            return false;
        }
        HandleMessage(message);
    }
    // 0 means no rest and 1 means the rest has run out. Either way `TickIfDue` still waits for a
    // whole period since the last tick.
    if (RestLeftMs(platform->NowMs()) <= 1) TickIfDue();
    platform->ShowFrame();
    return true;
}

int OWindow::FramePassRestMs() { return RestLeftMs(platform->NowMs()); }

void OWindow::TickIfDue() {
    uint32_t now = platform->NowMs();
    // Unsigned subtraction handles wrap-around: last 0xFFFFFFF0 and now 0x10 give 32.
    uint32_t elapsed = now - lastTickTime;
    // Signed, so that a clock read earlier than the last tick never counts as a tick.
    // Input that ends a rest thus first gets a tick of the time that passed, in which
    // nothing was due, so that what the input starts moves from a fresh tick.
    if (static_cast<int32_t>(elapsed) >= tickPeriod) {
        lastTickTime = now;
        // Input is forgotten only by a tick that actually ran.
        inputSinceTick = false;
        OnTick(static_cast<int>(elapsed));
    }
}

void OWindow::HandleMessage(const PlatformMessage& m) {
    if (!platform) return;
    // Every message, paint and size included, counts as input and cancels any rest.
    inputSinceTick = true;
    // Pointer positions keep only their low 16 bits, giving values 0..65535.
    const int px = m.x & 0xFFFF;
    const int py = m.y & 0xFFFF;
    switch (m.type) {
        case MessageType::Create:
            break;
        case MessageType::Destroy:
            // Quit code 0 ends `RunMessageLoop` or `RunFramePass`.
            platform->PostMessage({.type = MessageType::Quit, .code = 0});
            break;
        case MessageType::Size:
            ReadClientSize();
            // `GetClientRect` is empty while minimised, so the saved placement is reapplied only
            // on the first size after an activation that has a real client area.
            if (restorePending && width > 0 && height > 0) {
                platform->PlaceWindow(x, y, width, height);
                restorePending = false;
            }
            OnSize();
            break;
        case MessageType::Activate:
            restorePending = true;
            OnActivate();
            break;
        case MessageType::Paint:
            Paint({0, 0, width, height});
            break;
        case MessageType::ShowWindow:
            OnPaint(0);
            break;
        case MessageType::KeyDown:
            OnKeyDown(m.key, GetModifierState());
            break;
        case MessageType::KeyUp:
            OnKeyUp(m.key, GetModifierState());
            break;
        case MessageType::Char:
            OnChar(static_cast<signed char>(m.key), GetModifierState());
            break;
        case MessageType::SysKeyDown:
            HandleSysKeyDown(m.key);
            platform->DefaultHandling(m);
            break;
        case MessageType::SysKeyUp:
            if (m.key == VkAlt) OnKeyUp(VkAlt, GetModifierState());
            platform->DefaultHandling(m);
            break;
        case MessageType::Command:
            for (auto& item : menuItems) {
                // Menu ids match the low 16 bits of the code. Every registered item with that id
                // receives the command.
                if (item->id == (m.code & 0xFFFF)) OnMenuCommand(item.get());
            }
            break;
        case MessageType::SysCommand:
            // Move, maximise and key-menu commands are swallowed and get no default handling.
            if (m.code == ScMove || m.code == ScMaximize || m.code == ScKeyMenu) break;
            // The desktop's close button asks like Alt+F4 does, so the game can still refuse.
            if (m.code == ScClose) {
                HandleSysKeyDown(VkF4);
                break;
            }
            platform->DefaultHandling(m);
            break;
        case MessageType::MouseMove:
            OnMouseMove(px, py);
            platform->DefaultHandling(m);
            break;
        case MessageType::LButtonDown:
            OnLButtonDown(px, py);
            platform->DefaultHandling(m);
            break;
        case MessageType::LButtonUp:
            OnLButtonUp(px, py);
            platform->DefaultHandling(m);
            break;
        case MessageType::LButtonDblClk:
            OnLButtonDblClk(px, py);
            break;
        case MessageType::RButtonDown:
            OnRButtonDown(px, py);
            break;
        case MessageType::RButtonUp:
            OnRButtonUp(px, py);
            break;
        case MessageType::Close:
        case MessageType::Quit:
            platform->DefaultHandling(m);
            break;
    }
}

void OWindow::HandleSysKeyDown(int key) {
    if (key == VkF4) {
        // The first Alt+F4 goes through `OnCloseRequest`, where a derived window may refuse. Once
        // `closing` is set, a `Close` is posted; `DefaultHandling` destroys the window, whose
        // `Destroy` then posts Quit.
        if (closing) {
            RequestClose();
        } else {
            OnCloseRequest();
        }
    } else if (key == VkAlt) {
        OnKeyDown(VkAlt, GetModifierState());
    }
}

void OWindow::Paint(const Rect& area) {
    // While false, `PresentBitmap` clips every picture to `paintArea`. It is restored after
    // `OnPaint`, so presentations outside a paint are not clipped.
    dcPerCall = false;
    paintArea = area;
    OnPaint(0);
    dcPerCall = true;
}

void OWindow::ReadClientSize() {
    Rect client = platform->GetClientRect();
    width = client.Width();
    height = client.Height();
}

void OWindow::MoveTo(int newX, int newY, int w, int h) {
    // Ignored in full screen, so the stored placement remains what `LeaveFullScreen` returns to.
    if (fullScreen) return;
    x = newX;
    y = newY;
    if (w != 0) width = w;
    if (h != 0) height = h;
    if (created) platform->PlaceWindow(x, y, width, height);
}

void OWindow::RequestClose() {
    if (!closing) {
        OnCloseRequest();
        return;
    }
    // Posted only once closing was agreed; `DefaultHandling` of `Close` destroys the window.
    if (created) platform->PostMessage({.type = MessageType::Close});
}

void OWindow::InvalidateArea(const Rect* area) {
    if (!created) return;
    const Rect repaint = area ? *area : Rect{0, 0, width, height};
    platform->FillFrame(repaint, eraseColour);
    Paint(repaint);
    platform->ShowFrame();
}

void OWindow::GetCursorClientPos(int& cx, int& cy) {
    cx = cy = 0;
    if (created) platform->GetCursorPos(cx, cy);
}

void OWindow::SetTitle(const char* format, ...) {
    va_list args;
    va_start(args, format);
    (void)std::vsnprintf(caption, sizeof caption, format, args);  // a longer title is cut
    va_end(args);
    if (created) platform->SetTitle(caption);
}

void OWindow::GetScreenSize(int& w, int& h) {
    w = h = 0;
    if (platform) platform->GetScreenSize(w, h);
}

int OWindow::GetModifierState() { return platform ? platform->GetModifierState() : 0; }

void OWindow::ReadClipboardText(std::string& text, int max) {
    std::string clip;
    if (!platform || max < 0 || !platform->GetClipboardText(clip)) return;
    // The text ends at the first NUL and at `max` characters; `max` 0 gives an empty string.
    size_t end = clip.find('\0');
    if (end == std::string::npos) end = clip.size();
    text = clip.substr(0, std::min(end, static_cast<size_t>(max)));
}

bool OWindow::WriteClipboardText(const std::string& text) { return platform && platform->PutClipboardText(text); }

void OWindow::PresentBitmap(const PixelView* bitmap, int px, int py, const Rect* source) {
    if (bitmap == nullptr || !created) return;
    Rect src{0, 0, bitmap->width, bitmap->height};
    if (source) {
        // Left and top are kept, and width and height are taken as absolute values, so a reversed
        // source rectangle still copies forward.
        src = {source->left, source->top, source->left + std::abs(source->right - source->left),
               source->top + std::abs(source->bottom - source->top)};
    }
    Rect dst{px + src.left, py + src.top, px + src.right, py + src.bottom};
    if (!dcPerCall) {
        const Rect visible = dst.Intersection(paintArea);
        if (visible.IsEmpty()) return;
        // Each source edge moves as far as its destination edge was clipped. With dst
        // {10,10,110,110} and paintArea {50,0,200,200}, visible is {50,10,110,110}, and the
        // source's left grows by 40.
        src = {src.left + visible.left - dst.left, src.top + visible.top - dst.top,
               src.right + visible.right - dst.right, src.bottom + visible.bottom - dst.bottom};
        dst = visible;
    }
    platform->Present(*bitmap, src, dst.left, dst.top);
}

void OWindow::SetWindowScale(int scale) {
    if (platform) platform->SetWindowScale(scale);
}

int OWindow::WindowScale() const { return platform ? platform->WindowScale() : 1; }

bool OWindow::EnterFullScreen() {
    if (!created) return false;
    if (platform->IsFullScreen()) return true;
    fullScreen = false;
    // The window's shape is reset to a plain rectangle before the switch. `fullScreen` stays false
    // so that a failure can use `LeaveFullScreen` to restore the stored placement.
    SetWindowRegion({0, 0, width, height}, 0, 0);
    if (!platform->EnterFullScreen()) {
        LeaveFullScreen();
        return false;
    }
    fullScreen = true;
    return true;
}

bool OWindow::LeaveFullScreen() {
    fullScreen = false;
    if (!created) return true;
    if (platform->IsFullScreen()) platform->LeaveFullScreen();
    // Placement is reapplied even when the platform was not in full screen, which puts the window
    // back at x, y, width and height.
    platform->PlaceWindow(x, y, width, height);
    return true;
}

void OWindow::SetWindowRegion(const Rect& area, int cornerWidth, int cornerHeight) {
    if (created) platform->SetWindowShape(area, cornerWidth, cornerHeight);
}

void ShowMessage(const char* format, ...) {
    // Holds 1023 characters plus the terminator.
    char text[1024];
    va_list args;
    va_start(args, format);
    (void)std::vsnprintf(text, sizeof text, format, args);  // a longer text is cut
    va_end(args);
    if (Platform* platform = Platform::Current()) {
        platform->ShowMessageBox("", text);
    } else {
        (void)std::fprintf(stderr, "%s\n", text);
    }
}

bool OpenDocument(const std::string& address) {
    Platform* platform = Platform::Current();
    // False when no platform has been attached yet.
    return platform != nullptr && platform->OpenAddress(address);
}

}  // namespace rubello
