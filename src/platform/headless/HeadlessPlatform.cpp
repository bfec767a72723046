// The platform without a display: a virtual clock the caller advances, an input queue, an
// in-memory frame and recording audio devices.
#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdio>

#include "platform/headless/frame_png.h"
#include "platform/open_address.h"
#include "platform/window_scale.h"

namespace rubello {

// Audio time reads the same virtual clock, so it advances only when WaitForMessage moves now; the
// frame stays 0 by 0 until CreateWindow.
HeadlessPlatform::HeadlessPlatform()
    : frame(std::make_unique<FrameBuffer>(0, 0)),
      audio(std::make_unique<HeadlessAudio>([this] { return now.load(); })) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// upper_bound places the item after everything due at or before atMs, so items for one time keep
// their posting order; the signed difference keeps the order across a clock wrap. Example: time 5
// into [3, 5, 8] goes between 5 and 8.
void HeadlessPlatform::PostAt(uint32_t atMs, const PlatformMessage& message) {
    Item item{atMs, nextOrder++, message, {}};
    auto later = std::upper_bound(queue.begin(), queue.end(), item, [](const Item& a, const Item& b) {
        return static_cast<int32_t>(a.time - b.time) < 0;
    });
    queue.insert(later, std::move(item));
}

// Actions share the message queue and its order; PeekMessage runs them when due.
void HeadlessPlatform::ScheduleAt(uint32_t atMs, std::function<void()> action) {
    Item item{atMs, nextOrder++, {}, std::move(action)};
    auto later = std::upper_bound(queue.begin(), queue.end(), item, [](const Item& a, const Item& b) {
        return static_cast<int32_t>(a.time - b.time) < 0;
    });
    queue.insert(later, std::move(item));
}

bool HeadlessPlatform::SaveFramePng(const std::string& path) const { return WriteFramePng(*frame, path); }

// The frame is replaced at the requested size; this never fails, so the error text is left
// untouched.
bool HeadlessPlatform::CreateWindow(const WindowOptions& options, std::string&) {
    frame = std::make_unique<FrameBuffer>(options.width, options.height);
    placement = PictureToWindow({0, 0, options.width, options.height}, scale);
    title = options.title;
    windowExists = true;
    PostMessage({.type = MessageType::Create});
    return true;
}

// A second call does nothing, so a Close followed by DestroyWindow posts a single Destroy.
void HeadlessPlatform::DestroyWindow() {
    if (!windowExists) return;
    windowExists = false;
    shown = false;
    PostMessage({.type = MessageType::Destroy});
}

// The cursor is kept in window pixels: picture coordinates times DrawScale, plus the origin.
void HeadlessPlatform::SetCursorPos(int x, int y) {
    cursorX = OriginX() + x * DrawScale();
    cursorY = OriginY() + y * DrawScale();
}

// Like a desktop window: the show message comes only when the window becomes visible.
void HeadlessPlatform::ShowWindow(int showCommand) {
    // ShowHide is ignored; ShowMinimized shows first, then minimises.
    if (!windowExists || showCommand == ShowHide) return;
    if (!shown) PostMessage({.type = MessageType::ShowWindow});
    shown = true;
    if (showCommand == ShowMinimized) Minimize();
}

// The picture covers the screen in full screen, so placing the window waits until it ends.
void HeadlessPlatform::PlaceWindow(int x, int y, int width, int height) {
    if (!windowExists || fullScreen) return;
    if (!shown) PostMessage({.type = MessageType::ShowWindow});
    shown = true;
    // Sizes are compared in window pixels, so a move without a size change posts no Size.
    const Rect wanted = PictureToWindow({x, y, x + width, y + height}, scale);
    bool resized = wanted.Width() != placement.Width() || wanted.Height() != placement.Height();
    placement = wanted;
    if (resized) PostMessage({.type = MessageType::Size});
}

// A minimised window loses the focus, then its client area.
void HeadlessPlatform::Minimize() {
    // A repeated Minimize posts nothing; Restore works the same way.
    if (minimized) return;
    minimized = true;
    PostMessage({.type = MessageType::Activate});
    PostMessage({.type = MessageType::Size});
}

void HeadlessPlatform::Restore() {
    if (!minimized) return;
    minimized = false;
    PostMessage({.type = MessageType::Activate});
    PostMessage({.type = MessageType::Size});
}

void HeadlessPlatform::SetWindowShape(const Rect& area, int cornerWidth, int cornerHeight) {
    shapeSet = RoundedShape{area, cornerWidth, cornerHeight};
    ApplyShape();
}

void HeadlessPlatform::ApplyShape() {
    if (shapeSet) shape = shapeSet->BandsAt(scale);
}

// The window keeps its top-left corner and shows the same part of the picture at the new size.
void HeadlessPlatform::SetWindowScale(int newScale) {
    // Any value other than DoubleScale means single scale.
    newScale = newScale == DoubleScale ? DoubleScale : SingleScale;
    if (newScale == scale) return;
    const int oldScale = scale;
    scale = newScale;
    ApplyShape();
    if (!windowExists || fullScreen) return;
    // Dividing before multiplying returns to the same size: 640 wide at scale 1 becomes 640 / 1 ×
    // 2 = 1280, and 1280 / 2 × 1 = 640 going back.
    placement.right = placement.left + placement.Width() / oldScale * scale;
    placement.bottom = placement.top + placement.Height() / oldScale * scale;
    frame->MarkAllDirty();
    PostMessage({.type = MessageType::Size});
}

Rect HeadlessPlatform::GetClientRect() {
    // A minimised window reports an empty client area, as its Size message promises.
    if (minimized) return {};
    if (fullScreen) return {0, 0, frame->Width(), frame->Height()};
    // Reported in picture pixels, the window size divided by the scale.
    return {0, 0, placement.Width() / scale, placement.Height() / scale};
}

void HeadlessPlatform::GetCursorPos(int& x, int& y) {
    // Undoes SetCursorPos, mapping window pixels back to picture coordinates.
    x = WindowToPicture(cursorX - OriginX(), DrawScale());
    y = WindowToPicture(cursorY - OriginY(), DrawScale());
}

void HeadlessPlatform::GetScreenSize(int& width, int& height) {
    // The screen in picture pixels at the current scale.
    width = screenWidth / scale;
    height = screenHeight / scale;
}

bool HeadlessPlatform::GetClipboardText(std::string& text) {
    if (!clipboard) return false;
    text = *clipboard;
    return true;
}

bool HeadlessPlatform::PutClipboardText(const std::string& text) {
    clipboard = text;
    return true;
}

// Due actions run inline and are not returned; mouse messages, from MouseMove through RButtonUp in
// the enum's order, move the cursor so GetCursorPos agrees with the last one delivered.
bool HeadlessPlatform::PeekMessage(PlatformMessage& message) {
    while (!queue.empty() && Due(queue.front())) {
        Item item = std::move(queue.front());
        queue.pop_front();
        if (item.action) {
            item.action();
            continue;
        }
        message = item.message;
        if (message.type >= MessageType::MouseMove && message.type <= MessageType::RButtonUp) {
            SetCursorPos(message.x, message.y);
        }
        return true;
    }
    return false;
}

void HeadlessPlatform::WaitForMessage(int timeoutMs) {
    ++waits;
    // When something is already due the clock stays put.
    if (!queue.empty() && Due(queue.front())) return;
    // Like a real wait, it always lets at least a millisecond pass, so a loop with no period
    // still moves on.
    uint32_t wake = now + static_cast<uint32_t>(std::max(timeoutMs, 1));
    // Wakes at the earlier of the timeout and the next queued item: now 100, timeout 50, an item
    // at 120 gives now 120.
    if (!queue.empty() && static_cast<int32_t>(queue.front().time - wake) < 0) wake = queue.front().time;
    now = wake;
}

// Every message is recorded; only Close gets an effect, destroying the window.
void HeadlessPlatform::DefaultHandling(const PlatformMessage& message) {
    defaultHandled.push_back(message);
    if (message.type == MessageType::Close) DestroyWindow();
}

void HeadlessPlatform::Present(const PixelView& view, const Rect& source, int dstX, int dstY) {
    frame->Blit(view, source, dstX, dstY);
}

void HeadlessPlatform::FillFrame(const Rect& area, int colour) { frame->Fill(area, colour); }

// Nothing counts as shown unless the frame changed; lastShown gets the changed area.
void HeadlessPlatform::ShowFrame() {
    if (!frame->IsDirty()) return;
    lastShown = frame->TakeDirty();
    ++framesShown;
}

// fullScreenAvailable set to false makes the request fail, leaving the window as it was.
bool HeadlessPlatform::EnterFullScreen() {
    if (!fullScreenAvailable) return false;
    fullScreen = true;
    frame->MarkAllDirty();
    return true;
}

void HeadlessPlatform::LeaveFullScreen() {
    fullScreen = false;
    frame->MarkAllDirty();
}

// The text also goes to standard error, so it appears in test output.
void HeadlessPlatform::ShowMessageBox(const std::string& boxTitle, const std::string& text) {
    messageBoxes.push_back({boxTitle, text});
    (void)std::fprintf(stderr, "%s\n", text.c_str());
}

// An address IsOpenableAddress rejects is neither opened nor recorded.
bool HeadlessPlatform::OpenAddress(const std::string& address) {
    if (!IsOpenableAddress(address)) return false;
    openedAddresses.push_back(address);
    return true;
}

}  // namespace rubello
