// The real window: SDL2 video, input and clipboard, X11 window shapes, SDL2_mixer audio.
#pragma once

#include <SDL.h>

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameBuffer.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/window_region.h"

namespace rubello {

// The picture keeps the size given at creation. In a window it is drawn from the top-left corner
// at the window scale (1:1 or doubled, pixels repeated); in desktop full screen it is scaled to
// fit with its aspect kept. Pointer positions are mapped back to picture pixels in both
// (positions on the bars around a full-screen picture are dropped).
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;

    bool CreateWindow(const WindowOptions& options, std::string& error) override;
    void DestroyWindow() override;
    void ShowWindow(int showCommand) override;
    void PlaceWindow(int x, int y, int width, int height) override;
    void Minimize() override;
    void Restore() override;
    void SetWindowShape(const Rect& area, int cornerWidth, int cornerHeight) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(int width, int height, const std::vector<uint8_t>& bgra) override;
    Rect GetClientRect() override;
    void GetCursorPos(int& x, int& y) override;
    void GetScreenSize(int& width, int& height) override;
    int GetModifierState() override;
    bool GetClipboardText(std::string& text) override;
    bool PutClipboardText(const std::string& text) override;
    bool PeekMessage(PlatformMessage& message) override;
    void WaitForMessage(int timeoutMs) override;
    bool WakesFromAnyThread() const override { return true; }
    void WakeFromAnyThread() override;
    void PostMessage(const PlatformMessage& message) override { pending.push_back(message); }
    void DefaultHandling(const PlatformMessage& message) override;
    uint32_t NowMs() override;
    void Present(const PixelView& view, const Rect& source, int dstX, int dstY) override;
    void FillFrame(const Rect& area, int colour) override;
    void ShowFrame() override;
    void SetWindowScale(int newScale) override;
    int WindowScale() const override { return scale; }
    bool EnterFullScreen() override;
    void LeaveFullScreen() override;
    bool IsFullScreen() const override { return fullScreen; }
    void ShowMessageBox(const std::string& title, const std::string& text) override;
    bool OpenAddress(const std::string& address) override;
    AudioSystem& Audio() override { return audio; }

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };

    void Translate(const SDL_Event& event);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateKey(const SDL_KeyboardEvent& event);
    void TranslateButton(const SDL_MouseButtonEvent& event);
    // A window position in picture pixels (full screen: SDL has already mapped it).
    int ToPicture(int windowCoordinate) const;
    void ApplyShape();
    bool InPicture(int x, int y) const { return x >= 0 && y >= 0 && x < frame->Width() && y < frame->Height(); }
    void Push(MessageType type, int x = 0, int y = 0, int key = 0, unsigned code = 0);
    void ReleaseWindow();

    SdlAudio audio;
    bool videoReady = false;
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, WindowDeleter> renderer;
    std::unique_ptr<SDL_Texture, WindowDeleter> texture;
    std::unique_ptr<FrameBuffer> frame;
    std::deque<PlatformMessage> pending;
    std::optional<RoundedShape> shapeSet;  // as the game set it, in picture pixels
    int scale = 1;
    std::chrono::steady_clock::time_point start;
    bool fullScreen = false;
    bool minimized = false;
    bool waitTimedOut = false;
    // The display connection is gone: nothing more is asked of SDL's video.
    bool displayLossSeen = false;
    uint32_t timedOutAt = 0;
};

}  // namespace rubello
