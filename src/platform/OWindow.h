// The game's one window: turns platform messages into event operations and runs the frame loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Rect.h"
#include "platform/Platform.h"

namespace rubello {

// A menu command; the window owns the items registered in `menuItems`.
struct MenuItem {
    unsigned id = 0;
};

// Derived windows override the On... operations; every default does nothing unless noted.
// The window owns its platform, attached before `Create`.
class OWindow {
public:
    // The longest the frame loop waits without a tick, even when nothing is due.
    static constexpr int LongestRestMs = 60000;

    OWindow();
    virtual ~OWindow();
    OWindow(const OWindow&) = delete;
    OWindow& operator=(const OWindow&) = delete;

    void AttachPlatform(std::unique_ptr<Platform> platform);
    Platform* GetPlatform() const { return platform.get(); }

    virtual bool OnCreate();  // returns false
    virtual void OnDestroy();
    virtual void OnCloseRequest();  // sets `closing`, then `RequestClose`
    virtual void OnActivate();
    virtual void OnTick(int elapsedMs);
    virtual void OnPaint(int unused);
    virtual void OnMouseMove(int x, int y);
    virtual void OnLButtonDown(int x, int y);
    virtual void OnRButtonDown(int x, int y);
    virtual void OnLButtonUp(int x, int y);
    virtual void OnRButtonUp(int x, int y);
    virtual void OnLButtonDblClk(int x, int y);
    virtual void OnKeyDown(int virtualKey, int modifiers);
    virtual void OnKeyUp(int virtualKey, int modifiers);
    virtual void OnChar(signed char character, int modifiers);
    virtual void OnSize();
    virtual void OnMenuCommand(MenuItem* item);
    virtual void ShowRestored(bool restore);  // restores (true) or minimises (false)

    // Creates the window; shows "Can't create window" with the platform's reason (title
    // "Error") and returns false when the platform cannot, and calls `OnDestroy` and returns
    // false when `OnCreate` fails.
    bool Create(const char* caption, const char* className, int width, int height, int showCommand);
    // The platform window was made (even if `OnCreate` then failed).
    bool WindowCreated() const { return created; }
    void ShowAndUpdate();
    // Runs until the quit message; returns its code.
    int RunMessageLoop();
    // One pass of a loop driven from outside, such as a browser's frame callback: handles every
    // waiting message, ticks when a tick is due (while the scene rests, only once its rest is
    // over) and shows the frame. False once the quit message came; `OnDestroy` has then run and
    // `QuitCode` holds its code.
    bool RunFramePass();
    int QuitCode() const { return quitCode; }
    // How long such a loop may leave the window alone after a pass, input aside: 0 while
    // anything is due within a tick period or input came since the last tick, else what is
    // left of the scene's rest.
    int FramePassRestMs();
    // Handles one message as the loop does (also used by tests and tools that pump by hand).
    void HandleMessage(const PlatformMessage& message);

    // Milliseconds of ticks after the last tick at which the next one is needed: 0 at the next
    // period, NeverDue when only input can change what the window shows. The default ticks
    // every period.
    virtual int NextTickDueMs();
    // How long a loop may wait at `now` for input before the next tick: one tick period while
    // anything is due within it or input came since the last tick, else until the first
    // whole period after the last tick at which something is due. The frame loop waits this
    // long.
    int WaitBeforeTickMs(uint32_t now);

    void SetTickPeriod(int ms) { tickPeriod = ms; }
    int GetTickPeriod() const { return tickPeriod; }
    void MoveTo(int x, int y, int w, int h);
    void RequestClose();
    // Erases the area (or the whole client area) to the background colour and repaints it now.
    void InvalidateArea(const Rect* area = nullptr);
    void GetCursorClientPos(int& x, int& y);
    void SetTitle(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Shows the PNG picture at `path` as the window's icon; false (no icon) when it cannot be read.
    bool SetIcon(const std::string& path);
    void GetScreenSize(int& w, int& h);
    int GetModifierState();
    // At most `max` characters of clipboard text; `text` is left as it was when there is none.
    void ReadClipboardText(std::string& text, int max);
    // False when the text could not be put on the clipboard.
    bool WriteClipboardText(const std::string& text);
    // Copies `source` of the picture (or all of it) to client position (x + left, y + top).
    // While a paint is handled, only the area being repainted changes.
    void PresentBitmap(const PixelView* bitmap, int x, int y, const Rect* source = nullptr);
    // The window shows the picture at `scale` (1 or 2) times its size; the window's position,
    // size and pointer stay in picture pixels, and the screen size reads divided by the scale.
    void SetWindowScale(int scale);
    int WindowScale() const;
    bool EnterFullScreen();
    // Always succeeds.
    bool LeaveFullScreen();
    // Gives the window rounded corners (corner ellipses cornerWidth × cornerHeight) or, with 0
    // corners, a plain rectangular shape, and redraws it.
    void SetWindowRegion(const Rect& area, int cornerWidth, int cornerHeight);

    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    char caption[1024] = "";
    std::vector<std::unique_ptr<MenuItem>> menuItems;
    int backgroundColour = 0xFFFFFF;  // taken by `Create` for erasing
    bool popupStyle = false;
    bool fixedSize = false;
    int tickPeriod = 100;
    bool closing = false;
    int showCommand = ShowNormal;
    uint32_t lastTickTime = 0;
    bool dcPerCall = true;
    bool fullScreen = false;
    bool restorePending = false;

private:
    void ReadClientSize();
    void HandleSysKeyDown(int key);
    void TickIfDue();
    // What is left at `now` of the scene's rest (at least 1 while it lasts): until the first
    // whole period after the last tick at which something is due. 0 while anything is due
    // within a tick period or input came since the last tick.
    int RestLeftMs(uint32_t now);
    // Calls `OnPaint` with presentation limited to `area`, as a paint covers only what it repairs.
    void Paint(const Rect& area);

    std::unique_ptr<Platform> platform;
    Rect paintArea;
    int eraseColour = 0xFFFFFF;  // `backgroundColour` as it was when the window was created
    bool created = false;
    // A message was handled since the last tick: the next tick is due at once.
    bool inputSinceTick = false;
    bool framePassesStarted = false;
    int quitCode = 0;
};

// Formats the text printf-style (at most 1023 characters) and shows it in a message box with an
// empty title, waiting for the user. Also printed to standard error.
void ShowMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Opens a web address with the desktop's default handler.
bool OpenDocument(const std::string& address);

}  // namespace rubello
