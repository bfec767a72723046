// The platform without a display: a virtual clock the caller advances, an input queue, an
// in-memory frame and recording audio devices. Tests and tools run the whole game on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/window_region.h"

namespace rubello {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // Driving it.
    // Queues a message that becomes visible once the clock reaches `atMs`; messages due at the
    // same time keep their order. Messages arrive as posted: a key press brings no character of
    // its own, so typed text is posted as `Char` messages. A pointer message, when taken, moves
    // the pointer to its position.
    void PostAt(uint32_t atMs, const PlatformMessage& message);
    // Runs `action` on the window thread once the clock reaches `atMs` (before messages due
    // then), for example to save the frame or change the clipboard at a moment of a run.
    void ScheduleAt(uint32_t atMs, std::function<void()> action);
    void AdvanceClock(uint32_t ms) { now += ms; }
    void SetClock(uint32_t ms) { now = ms; }
    void SetModifiers(int modifiers) { modifierState = modifiers; }
    // Puts the pointer at (x, y) of the picture as the window shows it now; the pointer stays at
    // that spot of the desktop when the window moves.
    void SetCursorPos(int x, int y);
    void SetClipboardText(std::optional<std::string> text) { clipboard = std::move(text); }
    const std::optional<std::string>& ClipboardText() const { return clipboard; }
    // The desktop in its own pixels (the game reads it divided by the window scale).
    void SetScreenSize(int w, int h) { screenWidth = w, screenHeight = h; }
    void SetFullScreenAvailable(bool available) { fullScreenAvailable = available; }

    // What happened.
    const FrameBuffer& Frame() const { return *frame; }
    bool SaveFramePng(const std::string& path) const;
    int FramesShown() const { return framesShown; }
    // The rectangles the last shown frame updated.
    const std::vector<Rect>& LastShownRects() const { return lastShown; }
    int Waits() const { return waits; }
    const std::vector<PlatformMessage>& DefaultHandled() const { return defaultHandled; }
    bool WindowExists() const { return windowExists; }
    bool IsShown() const { return shown; }
    bool IsMinimized() const { return minimized; }
    // Where the window lies on the desktop and its shape, in desktop pixels.
    Rect Placement() const { return placement; }
    const std::vector<Rect>& Shape() const { return shape; }
    const std::string& Title() const { return title; }
    // The size of the icon last set; 0 × 0 while none was.
    int IconWidth() const { return iconWidth; }
    int IconHeight() const { return iconHeight; }
    struct MessageBoxRecord {
        std::string title;
        std::string text;
    };
    const std::vector<MessageBoxRecord>& MessageBoxes() const { return messageBoxes; }
    const std::vector<std::string>& OpenedAddresses() const { return openedAddresses; }
    HeadlessAudio& HeadlessAudioSystem() { return *audio; }

    // Platform.
    bool CreateWindow(const WindowOptions& options, std::string& error) override;
    void DestroyWindow() override;
    void ShowWindow(int showCommand) override;
    void PlaceWindow(int x, int y, int width, int height) override;
    void Minimize() override;
    void Restore() override;
    void SetWindowShape(const Rect& area, int cornerWidth, int cornerHeight) override;
    void SetTitle(const std::string& text) override { title = text; }
    void SetIcon(int width, int height, const std::vector<uint8_t>&) override { iconWidth = width, iconHeight = height; }
    Rect GetClientRect() override;
    void GetCursorPos(int& x, int& y) override;
    void GetScreenSize(int& width, int& height) override;
    int GetModifierState() override { return modifierState; }
    bool GetClipboardText(std::string& text) override;
    bool PutClipboardText(const std::string& text) override;
    bool PeekMessage(PlatformMessage& message) override;
    void WaitForMessage(int timeoutMs) override;
    void PostMessage(const PlatformMessage& message) override { PostAt(now, message); }
    void DefaultHandling(const PlatformMessage& message) override;
    uint32_t NowMs() override { return now; }
    void Present(const PixelView& view, const Rect& source, int dstX, int dstY) override;
    void FillFrame(const Rect& area, int colour) override;
    void ShowFrame() override;
    void SetWindowScale(int newScale) override;
    int WindowScale() const override { return scale; }
    bool EnterFullScreen() override;
    void LeaveFullScreen() override;
    bool IsFullScreen() const override { return fullScreen; }
    void ShowMessageBox(const std::string& boxTitle, const std::string& text) override;
    bool OpenAddress(const std::string& address) override;
    AudioSystem& Audio() override { return *audio; }

private:
    struct Item {
        uint32_t time;
        uint64_t order;
        PlatformMessage message;
        std::function<void()> action;
    };
    bool Due(const Item& item) const { return static_cast<int32_t>(now - item.time) >= 0; }
    // The desktop position of the picture's top-left pixel (the screen's corner in full screen).
    int OriginX() const { return fullScreen ? 0 : placement.left; }
    int OriginY() const { return fullScreen ? 0 : placement.top; }
    // Picture pixels per desktop pixel along each axis: 1 in full screen.
    int DrawScale() const { return fullScreen ? 1 : scale; }
    void ApplyShape();

    std::atomic<uint32_t> now{0};
    std::deque<Item> queue;
    uint64_t nextOrder = 0;
    std::unique_ptr<FrameBuffer> frame;
    std::unique_ptr<HeadlessAudio> audio;
    std::vector<Rect> lastShown;
    std::vector<PlatformMessage> defaultHandled;
    std::vector<Rect> shape;
    std::optional<RoundedShape> shapeSet;  // as the game set it, in picture pixels
    int scale = 1;
    std::vector<MessageBoxRecord> messageBoxes;
    std::vector<std::string> openedAddresses;
    std::optional<std::string> clipboard;
    std::string title;
    int iconWidth = 0;
    int iconHeight = 0;
    Rect placement;
    int framesShown = 0;
    int waits = 0;
    int modifierState = 0;
    int cursorX = 0;  // desktop coordinates
    int cursorY = 0;
    int screenWidth = 1024;
    int screenHeight = 768;
    bool windowExists = false;
    bool shown = false;
    bool minimized = false;
    bool fullScreen = false;
    bool fullScreenAvailable = true;
};

}  // namespace rubello
