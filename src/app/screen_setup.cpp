// Creating the ten screens at start-up and destroying them at shutdown.
#include "app/screen_setup.h"

#include <memory>

#include "engine/OKillWindowButton.h"
#include "platform/OWindow.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace rubello {

namespace {

constexpr int Shadow = OKillWindowButton::ShadowWidth;

// Start-up owns the screens; the registry in screens.h only points at them.
struct OwnedScreens {
    std::unique_ptr<AMainWindow> main;
};
OwnedScreens owned;

// The settings every screen gets after construction.
template <class T>
T* Prepare(std::unique_ptr<T>& slot, std::unique_ptr<T> screen, bool decorated, int drawMode) {
    screen->backgroundColour = ScreenColour;
    screen->hasDecoration = decorated;
    screen->Init();
    screen->drawMode = drawMode;
    slot = std::move(screen);
    return slot.get();
}

}  // namespace

void CreateScreens(OWindow* window) {
    mainScreen = Prepare(owned.main, std::make_unique<AMainWindow>(window), false, OEngine::DrawDirty);
}

OKillWindowButton* IntroScreen() { return nullptr; }

OKillWindowButton* ClosingScreen() { return nullptr; }

void DestroyScreens() {
    owned.main.reset();
    mainScreen = nullptr;
}

}  // namespace rubello
