// The real window: SDL2 video, input and clipboard, X11 window shapes, SDL2_mixer audio.
#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/audio_reopen.h"
#include "platform/display_check.h"
#include "platform/open_address.h"
#include "platform/sdl/key_mapping.h"
#include "platform/sdl/x11_window.h"
#include "platform/text_encoding.h"
#include "platform/window_scale.h"

namespace rubello {

SdlPlatform::SdlPlatform()
    : audio(AudioDeviceReopens() ? DeviceRest::PauseThenClose : DeviceRest::PauseOnly),
      frame(std::make_unique<FrameBuffer>(0, 0)), start(std::chrono::steady_clock::now()) {}

SdlPlatform::~SdlPlatform() {
    ReleaseWindow();
    // Without its display SDL's video cannot be shut down (it would talk to the dead server,
    // and Xlib would end the process); the process is about to end anyway.
    if (videoReady && !X11ConnectionLost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The last user of SDL also releases what SDL keeps for the whole process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    ReapAddressOpeners();
}

bool SdlPlatform::CreateWindow(const WindowOptions& options, std::string& error) {
    // Without a GPU SDL would send even its software renderer through software OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // Full screen stays when the window loses focus; a click that activates the window counts.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The desktop's close button reaches the game as a close request instead of ending it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (!videoReady) {
        TolerateX11Errors();
        const EnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
        // Only the named displays: SDL would otherwise fall back to its off-screen driver and
        // run the game in a window nobody can see.
        const std::string drivers = DisplayDrivers(environment);
        if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            const std::string names = DisplayNames(environment);
            error = "cannot open the display" + (names.empty() ? std::string() : " " + names) + " (" +
                    SDL_GetError() + ")";
            return false;
        }
        videoReady = true;
    }
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (options.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window.reset(SDL_CreateWindow(Windows1252ToUtf8(options.title).c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width * scale, options.height * scale, flags));
    if (window) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (renderer) {
        texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING,
                                        options.width, options.height));
    }
    if (!texture) {
        error = SDL_GetError();
        ReleaseWindow();
        return false;
    }
    WatchX11Connection(window.get());
    frame = std::make_unique<FrameBuffer>(options.width, options.height);
    frame->Fill({0, 0, options.width, options.height}, options.backgroundColour);
    SDL_StartTextInput();
    Push(MessageType::Create);
    return true;
}

void SdlPlatform::ReleaseWindow() {
    if (X11ConnectionLost()) {
        // Destroying them would wait forever for the dead server's answer; SDL keeps them in
        // its own lists until the process ends.
        (void)texture.release();
        (void)renderer.release();
        (void)window.release();
    }
    texture.reset();
    renderer.reset();
    window.reset();
    fullScreen = false;
}

void SdlPlatform::DestroyWindow() {
    if (!window) return;
    ReleaseWindow();
    Push(MessageType::Destroy);
}

void SdlPlatform::ShowWindow(int showCommand) {
    if (!window || showCommand == ShowHide) return;
    SDL_ShowWindow(window.get());
    if (showCommand == ShowMinimized) SDL_MinimizeWindow(window.get());
    frame->MarkAllDirty();
}

void SdlPlatform::PlaceWindow(int x, int y, int width, int height) {
    if (!window || fullScreen) return;
    SDL_SetWindowSize(window.get(), std::max(width, 1) * scale, std::max(height, 1) * scale);
    SDL_SetWindowPosition(window.get(), x * scale, y * scale);
    SDL_SetWindowAlwaysOnTop(window.get(), SDL_FALSE);
    SDL_ShowWindow(window.get());
    frame->MarkAllDirty();
}

void SdlPlatform::Minimize() {
    if (window) SDL_MinimizeWindow(window.get());
}

void SdlPlatform::Restore() {
    if (!window) return;
    SDL_RestoreWindow(window.get());
    SDL_RaiseWindow(window.get());
}

void SdlPlatform::SetWindowShape(const Rect& area, int cornerWidth, int cornerHeight) {
    shapeSet = RoundedShape{area, cornerWidth, cornerHeight};
    if (!fullScreen) ApplyShape();
}

void SdlPlatform::ApplyShape() {
    if (window && shapeSet) SetX11WindowShape(window.get(), shapeSet->BandsAt(scale));
}

void SdlPlatform::SetWindowScale(int newScale) {
    newScale = newScale == DoubleScale ? DoubleScale : SingleScale;
    if (newScale == scale) return;
    const int oldScale = scale;
    scale = newScale;
    if (!window || fullScreen) return;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    SDL_SetWindowSize(window.get(), std::max(w / oldScale, 1) * scale, std::max(h / oldScale, 1) * scale);
    ApplyShape();
    frame->MarkAllDirty();
}

int SdlPlatform::ToPicture(int windowCoordinate) const {
    return fullScreen ? windowCoordinate : WindowToPicture(windowCoordinate, scale);
}

void SdlPlatform::SetTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(window.get(), Windows1252ToUtf8(title).c_str());
}

void SdlPlatform::SetIcon(int width, int height, const std::vector<uint8_t>& bgra) {
    if (!window || width <= 0 || height <= 0 || bgra.size() != static_cast<size_t>(width) * height * 4) return;
    // SDL copies the pixels into the window's property; the surface only lends them.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bgra.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_BGRA32);
    if (!icon) return;
    SDL_SetWindowIcon(window.get(), icon);
    SDL_FreeSurface(icon);
}

Rect SdlPlatform::GetClientRect() {
    if (!window || minimized) return {};
    if (fullScreen) return {0, 0, frame->Width(), frame->Height()};
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    return {0, 0, w / scale, h / scale};
}

void SdlPlatform::GetCursorPos(int& x, int& y) {
    if (!QueryX11Pointer(window.get(), x, y)) {
        int gx = 0;
        int gy = 0;
        int wx = 0;
        int wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        if (window) SDL_GetWindowPosition(window.get(), &wx, &wy);
        x = gx - wx;
        y = gy - wy;
    }
    if (fullScreen && window) {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        double fit = std::min(double(w) / frame->Width(), double(h) / frame->Height());
        if (fit <= 0) return;
        x = static_cast<int>((x - (w - frame->Width() * fit) / 2) / fit);
        y = static_cast<int>((y - (h - frame->Height() * fit) / 2) / fit);
        return;
    }
    x = ToPicture(x);
    y = ToPicture(y);
}

void SdlPlatform::GetScreenSize(int& width, int& height) {
    SDL_DisplayMode mode;
    int display = window ? SDL_GetWindowDisplayIndex(window.get()) : 0;
    if (SDL_GetDesktopDisplayMode(std::max(display, 0), &mode) != 0) {
        width = height = 0;
        return;
    }
    width = mode.w / scale;
    height = mode.h / scale;
}

int SdlPlatform::GetModifierState() {
    SDL_Keymod mods = SDL_GetModState();
    return ((mods & KMOD_SHIFT) ? 1 : 0) | ((mods & KMOD_CTRL) ? 2 : 0) | ((mods & KMOD_ALT) ? 4 : 0);
}

bool SdlPlatform::GetClipboardText(std::string& text) {
    if (!videoReady || !SDL_HasClipboardText()) return false;
    char* utf8 = SDL_GetClipboardText();
    if (utf8 == nullptr) return false;
    text = Utf8ToWindows1252(utf8);
    SDL_free(utf8);
    return true;
}

bool SdlPlatform::PutClipboardText(const std::string& text) {
    return videoReady && SDL_SetClipboardText(Windows1252ToUtf8(text).c_str()) == 0;
}

bool SdlPlatform::PeekMessage(PlatformMessage& message) {
    // Within the millisecond in which a wait found nothing, asking the display again would only
    // cost time; once a tick has taken longer, input that arrived meanwhile comes before the next.
    bool lookForEvents = !(waitTimedOut && NowMs() == timedOutAt);
    waitTimedOut = false;
    if (X11ConnectionLost()) {
        // Without a display the window is closed for good, which runs the normal shutdown.
        if (!displayLossSeen) Push(MessageType::Close);
        displayLossSeen = true;
        lookForEvents = false;
    }
    SDL_Event event;
    while (pending.empty() && videoReady && lookForEvents) {
        if (SDL_PollEvent(&event)) {
            Translate(event);
            continue;
        }
        // A poll stops once at the end of SDL's pumping cycle, even when events queued after
        // that point (during the last wait or tick) are waiting: those are taken now.
        if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) <= 0) break;
    }
    if (pending.empty()) return false;
    message = pending.front();
    pending.pop_front();
    return true;
}

void SdlPlatform::WaitForMessage(int timeoutMs) {
    if (!pending.empty() || !videoReady || displayLossSeen) return;
    waitTimedOut = SDL_WaitEventTimeout(nullptr, std::max(timeoutMs, 1)) == 0;
    timedOutAt = NowMs();
}

void SdlPlatform::WakeFromAnyThread() {
    // Any event ends SDL's wait; this one translates to nothing.
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

void SdlPlatform::DefaultHandling(const PlatformMessage& message) {
    if (message.type == MessageType::Close) DestroyWindow();
}

uint32_t SdlPlatform::NowMs() {
    auto elapsed = std::chrono::steady_clock::now() - start;
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void SdlPlatform::Push(MessageType type, int x, int y, int key, unsigned code) {
    pending.push_back({type, x, y, key, code});
}

void SdlPlatform::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:  // a signal asked the program to end: close, saving as usual
            Push(MessageType::Close);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            TranslateKey(event.key);
            break;
        case SDL_TEXTINPUT: {
            SDL_Keymod mods = SDL_GetModState();
            if ((mods & KMOD_LALT) && !(mods & KMOD_CTRL)) break;  // Alt+key is a system key
            for (char c : Utf8ToWindows1252(event.text.text)) Push(MessageType::Char, 0, 0, static_cast<uint8_t>(c));
            break;
        }
        case SDL_MOUSEMOTION: {
            int x = ToPicture(event.motion.x);
            int y = ToPicture(event.motion.y);
            if (InPicture(x, y)) Push(MessageType::MouseMove, x, y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            TranslateButton(event.button);
            break;
        default:
            break;
    }
}

void SdlPlatform::TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SHOWN:
            Push(MessageType::ShowWindow);
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            frame->MarkAllDirty();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            frame->MarkAllDirty();
            Push(MessageType::Size);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            Push(MessageType::Size);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            minimized = false;
            frame->MarkAllDirty();
            Push(MessageType::Size);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:  // the game's window has one size: undo a desktop's maximise
            SDL_RestoreWindow(window.get());
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Push(MessageType::Activate);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Push(MessageType::SysCommand, 0, 0, 0, ScClose);
            break;
        default:
            break;
    }
}

void SdlPlatform::TranslateKey(const SDL_KeyboardEvent& event) {
    const SDL_Keysym& sym = event.keysym;
    int vk = VirtualKeyFromSdl(sym.sym, sym.scancode, (sym.mod & KMOD_NUM) != 0);
    if (vk == 0) return;
    bool altHeld = (sym.mod & KMOD_ALT) && !(sym.mod & KMOD_CTRL);
    bool system = vk == VkAlt || vk == VkF10 || altHeld;
    if (event.type == SDL_KEYUP) {
        Push(system ? MessageType::SysKeyUp : MessageType::KeyUp, 0, 0, vk);
        return;
    }
    Push(system ? MessageType::SysKeyDown : MessageType::KeyDown, 0, 0, vk);
    if (system) return;
    // Keys that produce control characters, as the desktop's text input does not report them.
    int character = 0;
    if (vk == VkBack || vk == VkTab || vk == VkReturn || vk == VkEscape) character = vk;
    if ((sym.mod & KMOD_CTRL) && vk >= 'A' && vk <= 'Z') character = vk - 'A' + 1;
    if (character != 0) Push(MessageType::Char, 0, 0, character);
}

void SdlPlatform::TranslateButton(const SDL_MouseButtonEvent& event) {
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const int x = ToPicture(event.x);
    const int y = ToPicture(event.y);
    // Releases always arrive, so a drag or a press never stays stuck; presses on the bars
    // around a full-screen picture are dropped.
    if (down && !InPicture(x, y)) return;
    if (event.button == SDL_BUTTON_LEFT) {
        SDL_CaptureMouse(down ? SDL_TRUE : SDL_FALSE);
        MessageType type = !down                                      ? MessageType::LButtonUp
                           : (event.clicks >= 2 && event.clicks % 2 == 0) ? MessageType::LButtonDblClk
                                                                      : MessageType::LButtonDown;
        Push(type, x, y);
    } else if (event.button == SDL_BUTTON_RIGHT) {
        // The second press of a right double click is a double click the window does not handle.
        if (down && event.clicks >= 2 && event.clicks % 2 == 0) return;
        Push(down ? MessageType::RButtonDown : MessageType::RButtonUp, x, y);
    }
}

void SdlPlatform::Present(const PixelView& view, const Rect& source, int dstX, int dstY) {
    frame->Blit(view, source, dstX, dstY);
}

void SdlPlatform::FillFrame(const Rect& area, int colour) { frame->Fill(area, colour); }

void SdlPlatform::ShowFrame() {
    if (!texture || minimized || displayLossSeen || !frame->IsDirty()) return;
    const std::vector<Rect> changed = frame->TakeDirty();
    bool everything = false;
    for (const Rect& r : changed) {
        SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
        const uint8_t* pixels = frame->Data() + static_cast<size_t>(r.top) * frame->Stride() + static_cast<size_t>(r.left) * 3;
        SDL_UpdateTexture(texture.get(), &area, pixels, frame->Stride());
        everything = everything || (r.Width() >= frame->Width() && r.Height() >= frame->Height());
    }
    // Full screen draws in the renderer's logical picture size; a window at its own scale.
    const int drawScale = fullScreen ? 1 : scale;
    if (everything) {
        SDL_Rect whole{0, 0, frame->Width() * drawScale, frame->Height() * drawScale};
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &whole);
        SDL_RenderPresent(renderer.get());
        return;
    }
    // The software renderer draws into the window's own surface, which keeps its pixels
    // between presents: only the changed areas are converted and copied again.
    std::vector<SDL_Rect> shown;
    shown.reserve(changed.size());
    for (const Rect& r : changed) {
        SDL_Rect from{r.left, r.top, r.Width(), r.Height()};
        SDL_Rect to{r.left * drawScale, r.top * drawScale, r.Width() * drawScale, r.Height() * drawScale};
        SDL_RenderCopy(renderer.get(), texture.get(), &from, &to);
        shown.push_back(to);
    }
    // Presenting sends the whole surface to the display; in a window only the changed areas
    // are sent. Full screen keeps the renderer's present (its picture is scaled and centred).
    if (fullScreen || SDL_RenderFlush(renderer.get()) != 0 ||
        SDL_UpdateWindowSurfaceRects(window.get(), shown.data(), static_cast<int>(shown.size())) != 0) {
        SDL_RenderPresent(renderer.get());
    }
}

bool SdlPlatform::EnterFullScreen() {
    if (!window) return false;
    // A shape cannot follow the scaled picture: the window is unshaped while it fills the screen.
    SetX11WindowShape(window.get(), {});
    if (SDL_SetWindowFullscreen(window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ApplyShape();
        return false;
    }
    SDL_RenderSetLogicalSize(renderer.get(), frame->Width(), frame->Height());
    fullScreen = true;
    frame->MarkAllDirty();
    return true;
}

void SdlPlatform::LeaveFullScreen() {
    if (!window || !fullScreen) return;
    SDL_SetWindowFullscreen(window.get(), 0);
    SDL_RenderSetLogicalSize(renderer.get(), 0, 0);
    SDL_RenderSetScale(renderer.get(), 1.0f, 1.0f);
    SDL_RenderSetViewport(renderer.get(), nullptr);
    fullScreen = false;
    ApplyShape();  // including one set while in full screen
    frame->MarkAllDirty();
}

void SdlPlatform::ShowMessageBox(const std::string& title, const std::string& text) {
    (void)std::fprintf(stderr, "%s\n", text.c_str());
    // Without a display (lost, or never opened) there is nobody to show a box to, and a box
    // that waits for an answer would keep the process from ending.
    if (displayLossSeen || !videoReady) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, Windows1252ToUtf8(title).c_str(),
                             Windows1252ToUtf8(text).c_str(), window.get());
}

bool SdlPlatform::OpenAddress(const std::string& address) { return SpawnAddressOpener(address); }

}  // namespace rubello
