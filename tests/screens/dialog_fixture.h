// The dialogs as start-up builds them, on the headless window over a main screen, with the
// real sprite tables of the data tree.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

#include "board_view/SmallBalls.h"
#include "board_view/sprite_fixture.h"
#include "board_view/sprite_tables.h"
#include "engine/EffectsOverlay.h"
#include "engine/engine_tables.h"
#include "engine/scene_testkit.h"
#include "game/Zarnik.h"
#include "game/game_flags.h"
#include "persistence/settings.h"
#include "screens/AMainWindow.h"
#include "screens/AWndClear.h"
#include "screens/AWndExit.h"
#include "screens/AWndIntro.h"
#include "screens/AWndReclam.h"
#include "screens/AWndRest.h"
#include "screens/AWndResult.h"
#include "screens/AWndStats.h"
#include "screens/AWndTop10.h"
#include "screens/screen_colour.h"
#include "screens/screens.h"
#include "temp_folder.h"
#include "widgets/widget_tables.h"

namespace rubello::testkit {

namespace detail {

inline constexpr int S = OKillWindowButton::ShadowWidth;

inline bool LoadTables() {
    if (!testkit::LoadRealSpriteTables() || !testkit::LoadDataTable(skinClips, "clp/skins/0.clp", 1)) return false;
    for (auto& clip : skinClips) clip->SetFrameDelay(0, -1);
    return true;
}

template <class T>
std::unique_ptr<T> Make(OWindow* window, int x, int y, int w, int h, bool decoration, int drawMode) {
    auto screen = std::make_unique<T>(window, x, y, w, h);
    screen->backgroundColour = ScreenColour;
    screen->hasDecoration = decoration;
    screen->Init();
    screen->drawMode = drawMode;
    return screen;
}

}  // namespace detail

// A game whose score the test sets and whose new boards it counts.
class FakeGame : public Zarnik {
public:
    explicit FakeGame(int points) : Zarnik(nullptr, BoardType::squares), points(points) {}
    int Score() const override { return points; }
    bool NewGame(bool restoring) override {
        newGames.push_back(restoring);
        return true;
    }
    int points;
    std::vector<bool> newGames;
};

// A screen that opens a dialog and records what it answered.
class Opener : public OKillWindowButton {
public:
    explicit Opener(OWindow* window) : OKillWindowButton(window, 0, 0, 800, 600) { hasDecoration = false; }
    void OnButton(OClip*) override {}
    void OnChildClosed(OEngine* /*child*/, int result) override { answers.push_back(result); }
    std::vector<int> answers;
};

// Counts the close requests instead of acting on them.
class DialogWindow : public TestWindow {
public:
    DialogWindow() : TestWindow(10) {}
    void OnCloseRequest() override { ++closeRequests; }
    int closeRequests = 0;
};

// Every test starts with the main screen current and every dialog closed; the screens are
// registered in screens.h as start-up registers them. Tests are skipped without a data tree.
class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Ticks the current scene `ms` milliseconds in steps of `step`, as the window's tick does.
    void Run(int ms, int step = 10);
    // Presses and releases the left button on the middle of `control` of `screen`.
    void Click(const OEngine& screen, const OClip* control);
    // Presses and releases a key on the current scene.
    void Key(int virtualKey);
    // Replaces the main screen's game with a fake one of `points` points.
    FakeGame& UseGame(int points) {
        auto fake = std::make_unique<FakeGame>(points);
        FakeGame& ref = *fake;
        main->game = std::move(fake);
        return ref;
    }

    static inline bool haveData = false;
    DialogWindow window;
    SmallBalls particles;
    std::unique_ptr<AMainWindow> main;
    std::unique_ptr<AWndIntro> intro;
    std::unique_ptr<AWndRest> restart;
    std::unique_ptr<AWndResult> result;
    std::unique_ptr<AWndTop10> top10;
    std::unique_ptr<AWndClear> clear;
    std::unique_ptr<AWndExit> exit;
    std::unique_ptr<AWndReclam> promo;
    std::unique_ptr<AWndStats> stats;
};

inline void DialogTest::SetUpTestSuite() {
    static const testing::TempFolder home("rubello-dialogs");
    setenv("RUBELLO_HOME", home.path.c_str(), 1);
    setenv("RUBELLO_DATA", RUBELLO_DATA_DIR, 1);
    haveData = detail::LoadTables();
}

inline void DialogTest::TearDownTestSuite() {
    for (auto* table : {&pieceClips, &mainClips, &rubello::clips, &skinClips}) table->clear();
    heartPrototypes.clear();
    heartDesigns.clear();
    buttonClips.clear();
    alphabetClips.clear();
    if (const char* home = std::getenv("RUBELLO_HOME")) std::filesystem::remove_all(home);
}

inline void DialogTest::SetUp() {
    if (!haveData) GTEST_SKIP() << "no data tree under " << RUBELLO_DATA_DIR;
    effectsOverlay = &particles;
    Level = 0;
    MusicOn = true;
    GameNumber = 0;
    demoRunning = false;
    const int W = window.width, H = window.height;
    main = std::make_unique<AMainWindow>(&window);
    main->backgroundColour = ScreenColour;
    main->hasDecoration = false;
    main->Init();
    main->drawMode = OEngine::DrawDirty;
    mainScreen = main.get();
    promo = detail::Make<AWndReclam>(&window, 0, 0, 800, 600, true, OEngine::DrawDirty);
    intro = detail::Make<AWndIntro>(&window, 0, 0, 400, 400, true, OEngine::DrawDirty);
    using detail::S;
    const int cx = (W - S - 350) / 2 + 50, cy = (H - S - 310) / 2;
    restart = detail::Make<AWndRest>(&window, cx, cy, S + 350, S + 310, true, OEngine::DrawFull);
    result = detail::Make<AWndResult>(&window, (W - S - 340) / 2 + 50, (H - S - 520) / 2, S + 340, S + 520, false,
                              OEngine::DrawFull);
    top10 = detail::Make<AWndTop10>(&window, (W - S - 360) / 2 + 50, (H - S - 560) / 2, S + 360, S + 560, false,
                            OEngine::DrawFull);
    clear = detail::Make<AWndClear>(&window, cx, cy, S + 350, S + 310, true, OEngine::DrawFull);
    exit = detail::Make<AWndExit>(&window, cx, cy, S + 350, S + 310, true, OEngine::DrawFull);
    stats = detail::Make<AWndStats>(&window, top10->x, top10->y, S + 360, S + 560, false, OEngine::DrawFull);
    introScreen = intro.get();
    restartScreen = restart.get();
    resultScreen = result.get();
    top10Screen = top10.get();
    clearScreen = clear.get();
    exitScreen = exit.get();
    promoScreen = promo.get();
    statsScreen = stats.get();
    currentEngine = nullptr;
    main->StartGame(false, false);
    main->Open(&currentEngine);
}

inline void DialogTest::TearDown() {
    currentEngine = nullptr;
    mainScreen = nullptr;
    introScreen = nullptr;
    restartScreen = nullptr;
    resultScreen = nullptr;
    top10Screen = nullptr;
    clearScreen = nullptr;
    exitScreen = nullptr;
    promoScreen = nullptr;
    statsScreen = nullptr;
    // The dialogs first: their glyphs and rows belong to them, the game to the main screen.
    exit.reset();
    stats.reset();
    clear.reset();
    top10.reset();
    result.reset();
    restart.reset();
    intro.reset();
    promo.reset();
    main.reset();
    particles.RemoveAll();
    effectsOverlay = nullptr;
    Level = 0;
    MusicOn = true;
    demoRunning = false;
}

inline void DialogTest::Run(int ms, int step) {
    for (int t = 0; t < ms; t += step)
        if (currentEngine) currentEngine->Tick(step);
}

inline void DialogTest::Click(const OEngine& screen, const OClip* control) {
    ASSERT_NE(control, nullptr);
    const int px = screen.x + static_cast<int>(control->x) + control->width / 2;
    const int py = screen.y + static_cast<int>(control->y) + control->height / 2;
    ASSERT_NE(currentEngine, nullptr);
    currentEngine->OnLButtonDown(px, py);
    currentEngine->OnLButtonUp(px, py);
}

inline void DialogTest::Key(int virtualKey) {
    ASSERT_NE(currentEngine, nullptr);
    currentEngine->OnKeyDown(virtualKey, 0);
    if (currentEngine) currentEngine->OnKeyUp(virtualKey, 0);
}

}  // namespace rubello::testkit
