// Creating the screens at start-up and destroying them at shutdown.
#include "app/screen_setup.h"

#include <memory>

#include "app/fatal_missing_file.h"
#include "common/paths.h"
#include "engine/OKillWindowButton.h"
#include "platform/OWindow.h"
#include "screens/AMainWindow.h"
#include "screens/AWndClear.h"
#include "screens/AWndDeal.h"
#include "screens/AWndExit.h"
#include "screens/AWndHelp.h"
#include "screens/AWndIntro.h"
#include "screens/AWndOptions.h"
#include "screens/AWndReclam.h"
#include "screens/AWndRest.h"
#include "screens/AWndResult.h"
#include "screens/AWndStats.h"
#include "screens/AWndTop10.h"
#include "screens/screen_colour.h"
#include "screens/screens.h"

namespace rubello {

namespace {

// Added to every dialog's width and height, and taken off the free space before centring.
constexpr int Shadow = OKillWindowButton::ShadowWidth;
constexpr int Full = OEngine::DrawFull;
constexpr int Dirty = OEngine::DrawDirty;

// Start-up owns the screens; the registry in screens.h only points at them.
struct OwnedScreens {
    std::unique_ptr<AWndReclam> promo;
    std::unique_ptr<AWndIntro> intro;
    std::unique_ptr<AMainWindow> main;
    std::unique_ptr<AWndOptions> options;
    std::unique_ptr<AWndHelp> help;
    std::unique_ptr<AWndRest> restart;
    std::unique_ptr<AWndResult> result;
    std::unique_ptr<AWndTop10> top10;
    std::unique_ptr<AWndClear> clear;
    std::unique_ptr<AWndExit> exit;
    std::unique_ptr<AWndStats> stats;
    std::unique_ptr<AWndDeal> deal;
};
// Holds the screens from CreateScreens until DestroyScreens resets each slot, or until static
// destruction if that never runs.
OwnedScreens owned;

// The settings every screen gets after construction, before its own initialisation.
template <class T>
T* Prepare(std::unique_ptr<T>& slot, std::unique_ptr<T> screen, bool decorated) {
    // Set before Init runs, in Finish or for the intro by hand, so that initialisation sees the
    // colour and the decoration.
    screen->backgroundColour = ScreenColour;
    screen->hasDecoration = decorated;
    // The slot keeps ownership; the raw pointer returned is what goes into the registry.
    slot = std::move(screen);
    return slot.get();
}

// The screen's own initialisation, then its drawing mode.
template <class T>
T* Finish(T* screen, int drawMode) {
    // The result of Init is not looked at here; only the intro's is checked, in CreateScreens.
    screen->Init();
    screen->drawMode = drawMode;
    return screen;
}

// A dialog of w × h plus its shadow, centred in the window and moved `shift` pixels right.
template <class T>
std::unique_ptr<T> Dialog(OWindow* window, int w, int h, int shift) {
    const int ww = window->width, wh = window->height;
    // If ShadowWidth were 8, a 350-wide dialog in an 800-wide window would start at x = (800 - 8 -
    // 350) / 2 + 50 = 271. The y position is centred without any shift.
    return std::make_unique<T>(window, (ww - Shadow - w) / 2 + shift, (wh - Shadow - h) / 2, Shadow + w, Shadow + h);
}

// Empties the registry slot first, so nothing reaches a screen while it is destroyed.
template <class Screen>
void Destroy(Screen*& registered, std::unique_ptr<Screen>& owner) {
    // The registry pointer is cleared before the object goes, so a screen being destroyed is no
    // longer reachable through screens.h.
    registered = nullptr;
    owner.reset();
}

}  // namespace

void CreateScreens(OWindow* window) {
    const int w = window->width, h = window->height;
    // The promo screen spans the whole window and is created first.
    promoScreen = Finish(Prepare(owned.promo, std::make_unique<AWndReclam>(window, 0, 0, w, h), true), Dirty);
    introScreen = Prepare(owned.intro, std::make_unique<AWndIntro>(window, 0, 0, 400, 400), true);
    // The intro is the only screen whose failed Init stops start-up, through FatalMissingFile
    // naming its clip file. It gets its drawing mode by hand afterwards, in the same order Finish
    // uses.
    if (!introScreen->Init()) FatalMissingFile(DataPath(AWndIntro::IntroClipFile));
    introScreen->drawMode = Dirty;
    mainScreen = Finish(Prepare(owned.main, std::make_unique<AMainWindow>(window), false), Dirty);
    optionsScreen = Finish(Prepare(owned.options, std::make_unique<AWndOptions>(window), false), Full);
    // Placed at the window's corner rather than centred like the dialogs below.
    helpScreen = Finish(Prepare(owned.help, std::make_unique<AWndHelp>(window, 0, 0, Shadow + 430, Shadow + 560), false), Full);
    restartScreen = Finish(Prepare(owned.restart, Dialog<AWndRest>(window, 350, 310, 50), true), Full);
    resultScreen = Finish(Prepare(owned.result, Dialog<AWndResult>(window, 340, 520, 50), false), Full);
    top10Screen = Finish(Prepare(owned.top10, Dialog<AWndTop10>(window, 360, 560, 50), false), Full);
    clearScreen = Finish(Prepare(owned.clear, Dialog<AWndClear>(window, 350, 310, 50), true), Full);
    exitScreen = Finish(Prepare(owned.exit, Dialog<AWndExit>(window, 350, 310, 50), true), Full);
    statsScreen = Finish(Prepare(owned.stats, Dialog<AWndStats>(window, 360, 560, 50), false), Full);
    dealScreen = Finish(Prepare(owned.deal, Dialog<AWndDeal>(window, 350, 310, 50), true), Full);
}

// Read from the owning slot, so these return null once DestroyScreens has reset it.
OKillWindowButton* IntroScreen() { return owned.intro.get(); }

OKillWindowButton* ClosingScreen() { return owned.promo.get(); }

void DestroyScreens() {
    Destroy(introScreen, owned.intro);
    Destroy(optionsScreen, owned.options);
    Destroy(helpScreen, owned.help);
    Destroy(restartScreen, owned.restart);
    Destroy(resultScreen, owned.result);
    Destroy(statsScreen, owned.stats);
    Destroy(dealScreen, owned.deal);
    Destroy(top10Screen, owned.top10);
    Destroy(clearScreen, owned.clear);
    Destroy(mainScreen, owned.main);
    Destroy(exitScreen, owned.exit);
    // The promo screen goes last, so ClosingScreen() stays non-null through the whole teardown;
    // the order here differs from the order of creation.
    Destroy(promoScreen, owned.promo);
}

}  // namespace rubello
