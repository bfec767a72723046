// Creating the ten screens at start-up and destroying them at shutdown.
#include "app/screen_setup.h"

#include <memory>

#include "engine/OKillWindowButton.h"
#include "platform/OWindow.h"
#include "screens/AMainWindow.h"
#include "screens/AWndHelp.h"
#include "screens/screens.h"

namespace rubello {

namespace {

constexpr int Shadow = OKillWindowButton::ShadowWidth;
constexpr int Full = OEngine::DrawFull;
constexpr int Dirty = OEngine::DrawDirty;

// Start-up owns the screens; the registry in screens.h only points at them.
struct OwnedScreens {
    std::unique_ptr<AMainWindow> main;
    std::unique_ptr<AWndHelp> help;
};
OwnedScreens owned;

// The settings every screen gets after construction, then its own initialisation.
template <class T>
T* Prepare(std::unique_ptr<T>& slot, std::unique_ptr<T> screen, bool decorated, int drawMode) {
    screen->backgroundColour = ScreenColour;
    screen->hasDecoration = decorated;
    screen->Init();
    screen->drawMode = drawMode;
    slot = std::move(screen);
    return slot.get();
}

// A dialog of content size w × h (its shadow added), centred in the window and moved `shift`
// pixels to the right.
template <class T>
std::unique_ptr<T> Dialog(OWindow* window, int w, int h, int shift) {
    const int ww = window->width, wh = window->height;
    return std::make_unique<T>(window, (ww - Shadow - w) / 2 + shift, (wh - Shadow - h) / 2, Shadow + w, Shadow + h);
}

}  // namespace

void CreateScreens(OWindow* window) {
    mainScreen = Prepare(owned.main, std::make_unique<AMainWindow>(window), false, Dirty);
    helpScreen = Prepare(owned.help, std::make_unique<AWndHelp>(window, 0, 0, Shadow + 430, Shadow + 560), false, Full);
}

OKillWindowButton* IntroScreen() { return nullptr; }

OKillWindowButton* ClosingScreen() { return nullptr; }

void DestroyScreens() {
    helpScreen = nullptr;
    owned.help.reset();
    mainScreen = nullptr;
    owned.main.reset();
}

}  // namespace rubello
