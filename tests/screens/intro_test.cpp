// The intro: its animation, its three ways out and the hand-over to the main screen.
#include <gtest/gtest.h>

#include "audio/OMusic.h"
#include "common/Random.h"
#include "engine/settings_actions.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "platform/window_region.h"
#include "screens/dialog_fixture.h"

namespace rubello {
namespace {

using testkit::DialogTest;

// Every test starts from an intro window of 400×400 at 440,312, centred on a 1280×1024 desktop:
// (1280 − 400) / 2 = 440 and (1024 − 400) / 2 = 312.
struct Intro : DialogTest {
    OMusic music;

    void SetUp() override {
        DialogTest::SetUp();
        // If the fixture skipped for lack of data, setup stops here.
        if (IsSkipped()) return;
        screenMusic = &music;
        window.Headless().SetScreenSize(1280, 1024);
        // As start-up leaves it: the intro current alone, the window shaped to it.
        window.SetWindowRegion(Rect{0, 0, 400, 400}, 30, 30);
        window.MoveTo(440, 312, 400, 400);
        currentEngine = nullptr;
        intro->Open(&currentEngine);
        // Remembers the game the fixture started, so ExpectHandedOver can show that the main
        // screen began a new one.
        game = main->game.get();
    }
    void TearDown() override {
        screenMusic = nullptr;
        DialogTest::TearDown();
    }
    // The main screen took over with a game it started, in a centred rounded 800 × 600 window.
    void ExpectHandedOver() {
        EXPECT_EQ(currentEngine, main.get());
        EXPECT_EQ(main->previous, nullptr);
        EXPECT_NE(main->game.get(), game) << "the main screen started a game";
        EXPECT_EQ(GameNumber, 0);
        EXPECT_EQ(window.Headless().Placement(), (Rect{240, 212, 1040, 812}));
        // The window shape must be the rounded bands of the full 800×600 rectangle with 30,30
        // corners.
        EXPECT_EQ(window.Headless().Shape(), RoundedRectBands(Rect{0, 0, 800, 600}, 30, 30));
        EXPECT_EQ(intro->introClip, nullptr);
        EXPECT_TRUE(intro->clips.empty()) << "shown once: its clips are gone";
    }
    const Zarnik* game = nullptr;
};

TEST_F(Intro, PlaysItsAnimationForTenSecondsThenHandsOverWithMusic) {
    ASSERT_NE(intro->introClip, nullptr);
    EXPECT_EQ(intro->introClip->z, 100);
    EXPECT_EQ(intro->introClip->frameDelay, 0);
    EXPECT_EQ(intro->introClip->frames[0]->colourKey, 0xFF0000);
    const int firstFrame = intro->introClip->currentFrame;
    GameNumber = 3;
    Run(2000);
    EXPECT_NE(intro->introClip->currentFrame, firstFrame) << "a new frame every tick";
    testkit::SavePicture(window, "intro");
    // The 2000 and 8000 ms runs reach exactly 10000, so the hand-over needs one more tick.
    Run(8000);  // exactly 10000 ms: still the intro
    EXPECT_EQ(currentEngine, intro.get());
    EXPECT_FALSE(music.playing);
    Run(10);
    ExpectHandedOver();
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(MusicOn);
}

TEST_F(Intro, EachTickDrawsOneRandomNumber) {
    Random::Seed(1);
    Run(50);
    uint32_t expected = 1;
    // 50 ms in 10 ms steps is 5 ticks. The expected state applies state × 22695477 + 1 five times
    // from seed 1, so each tick must draw exactly once.
    for (int i = 0; i < 5; ++i) expected = expected * 22695477u + 1u;
    EXPECT_EQ(Random::State(), expected);
}

TEST_F(Intro, AClickOrAnyKeyEndsItOnTheNextTick) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "click" : "key");
        if (way == 1) {
            // Rebuilds the fixture so that the key path starts from a fresh intro.
            TearDown();
            SetUp();
        }
        Run(100);
        if (way == 0) {
            currentEngine->OnLButtonDown(200, 200);
            currentEngine->OnLButtonUp(200, 200);
        } else {
            Key('A');
        }
        // Neither a click nor a key closes at once; the following 10 ms tick does.
        EXPECT_EQ(currentEngine, intro.get());
        Run(10);
        ExpectHandedOver();
        EXPECT_TRUE(music.playing);
    }
}

TEST_F(Intro, F1ClosesTheIntroAtOnceAndStartsTheGameWithoutMusic) {
    Run(100);
    // F1 acts on key down. It releases the back buffer at once and turns MusicOn off, so the
    // hand-over then starts no music.
    currentEngine->OnKeyDown(VkF1, 0);
    EXPECT_EQ(intro->backBuffer, nullptr) << "closed at once";
    EXPECT_FALSE(MusicOn);
    EXPECT_EQ(currentEngine, intro.get()) << "no scene below: it stays current until its tick";
    Run(10);
    ExpectHandedOver();
    EXPECT_FALSE(music.playing);
}

}  // namespace
}  // namespace rubello
