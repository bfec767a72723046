// The intro: its animation, its three ways out and the hand-over to the main screen.
#include "screens/AWndIntro.h"

#include <memory>

#include "common/Random.h"
#include "common/paths.h"
#include "engine/EffectsOverlay.h"
#include "engine/settings_actions.h"
#include "graphics/pending_frames.h"
#include "persistence/settings.h"
#include "platform/OWindow.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace rubello {

namespace {
constexpr int IntroDepth = 100;
constexpr int IntroKey = 0xFF0000;
constexpr int WindowCorner = 30;
}  // namespace

AWndIntro::AWndIntro(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

bool AWndIntro::Init() {
    auto clip = std::make_unique<OClip>();
    if (!clip->Load(DataPath(IntroClipFile))) return false;
    clip->x = 0;
    clip->y = 0;
    clip->z = IntroDepth;
    clip->frameDelay = 0;
    clip->SetColourKey(IntroKey);
    introClip = AddClip(std::move(clip));
    return introClip != nullptr;
}

void AWndIntro::Open(OEngine** slot) {
    introElapsed = 0;
    // The plain scene's Open: the intro shows before the start-up check of every frame, and
    // has nothing beneath it to shade.
    OEngine::Open(slot);  // NOLINT(bugprone-parent-virtual-call)
}

void AWndIntro::Tick(int elapsed) {
    // The generator's state thus depends on how long the intro ran.
    Random::Next();
    introElapsed += elapsed;
    if (introElapsed <= IntroDuration) {
        OKillWindowButton::Tick(elapsed);
    } else {
        HandOver();
    }
}

void AWndIntro::HandOver() {
    // The main screen deals its board from the sprites: every frame must be checked first.
    CheckAllPendingFrames();
    if (effectsOverlay) effectsOverlay->RemoveAll();
    currentEngine = nullptr;
    if (window) window->InvalidateArea(nullptr);
    StartMusic();
    Close(0);
    RemoveAllClips(true);
    introClip = nullptr;
    if (!mainScreen) return;
    if (window) {
        const int w = mainScreen->width;
        const int h = mainScreen->height;
        window->SetWindowRegion(Rect{0, 0, w, h}, WindowCorner, WindowCorner);
        int screenWidth = 0, screenHeight = 0;
        window->GetScreenSize(screenWidth, screenHeight);
        window->MoveTo((screenWidth - w) / 2, (screenHeight - h) / 2, w, h);
    }
    GameNumber = 0;
    mainScreen->StartGame(false, false);
    currentEngine = nullptr;
    mainScreen->Open(&currentEngine);
}

OClipControl* AWndIntro::OnLButtonUp(int /*x*/, int /*y*/) {
    introElapsed = IntroDuration + 1;
    return nullptr;
}

int AWndIntro::OnKeyDown(int key, int /*modifiers*/) {
    introElapsed = IntroDuration + 1;
    if (key == VkF1) {
        Close(0);
        MusicOn = false;
    }
    return 0;
}

}  // namespace rubello
