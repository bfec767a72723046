// The window of the preview build: loads the sprites the preview shows, runs its scene and
// forwards input to it.
#pragma once

#include <memory>

#include "app/PreviewScreen.h"
#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "platform/OWindow.h"

namespace rubello {

// Start-up of the preview: a missing clip file ends the program (`FatalMissingFile`); missing
// sounds or music leave it silent. Escape, the close button and the window manager close it.
class PreviewWindow : public OWindow {
public:
    static constexpr int ScreenColour = 0xF9E1D6;
    static constexpr int ColourCount = 4;  // the colours of the first level
    static constexpr int EffectCount = 10;
    static constexpr int TickPeriodMs = 10;

    PreviewWindow();
    ~PreviewWindow() override;

    bool OnCreate() override;
    void OnDestroy() override;
    void OnTick(int elapsedMs) override;
    void OnPaint(int unused) override;
    void OnMouseMove(int x, int y) override;
    void OnLButtonDown(int x, int y) override;
    void OnLButtonUp(int x, int y) override;
    void OnKeyDown(int virtualKey, int modifiers) override;
    void OnKeyUp(int virtualKey, int modifiers) override;
    void OnChar(signed char character, int modifiers) override;

private:
    void LoadClips();
    void StartAudio();

    PreviewClips clips;
    std::unique_ptr<PreviewScreen> screen;
    OEngine* currentEngine = nullptr;
    OSound sound;
    OMusic music;
};

}  // namespace rubello
