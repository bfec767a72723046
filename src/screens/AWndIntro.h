// The animation shown once at start-up, which then hands over to the main screen.
#pragma once

#include "engine/OKillWindowButton.h"

namespace rubello {

// `introScreen`. Start-up constructs it, calls `Init` (and ends the program through
// FatalMissingFile (IntroClipFile) when that fails), then opens it as the first scene. It ends
// after IntroDuration ms of ticks, or on the tick after any key or button release: the music
// starts, the window takes the main screen's size and rounded shape, and the main screen opens
// with the saved or a fresh game. F1 also closes the intro at once and switches music off.
class AWndIntro : public OKillWindowButton {
public:
    static constexpr int IntroDuration = 10000;
    static constexpr char IntroClipFile[] = "clp/intro.clp";

    AWndIntro(OWindow* window, int x, int y, int width, int height);

    // Loads the animation from the data folder and adds it; false when it cannot be loaded.
    bool Init();

    void Tick(int elapsed) override;
    // Every tick: the animation plays on each one, and each one draws from the generator.
    int NextDueMs() const override { return 0; }
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void Open(OEngine** slot) override;
    void OnButton(OClip* /*button*/) override {}

    // Null once the intro has ended: it is shown once per run.
    OClip* introClip = nullptr;
    int introElapsed = 0;

private:
    void HandOver();
};

}  // namespace rubello
