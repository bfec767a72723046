// A screen driven by the window's own frame loop on the virtual clock: input messages reach
// it through the window and the press delay is counted in the ticks the loop gives it.
#include <gtest/gtest.h>

#include <vector>

#include "audio/OSound.h"
#include "audio/wave_fixture.h"
#include "engine/EffectsOverlay.h"
#include "engine/OKillWindowButton.h"
#include "engine/scene_testkit.h"

namespace rubello {
namespace {

// Forwards ticks and the left button to the current scene, as the game's window does.
class ForwardingWindow : public testkit::TestWindow {
public:
    using TestWindow::TestWindow;
    void OnTick(int elapsed) override {
        if (current) current->Tick(elapsed);
    }
    void OnLButtonDown(int x, int y) override {
        if (current) current->OnLButtonDown(x, y);
    }
    void OnLButtonUp(int x, int y) override {
        if (current) current->OnLButtonUp(x, y);
    }
    OEngine* current = nullptr;
};

class TimedScreen : public OKillWindowButton {
public:
    explicit TimedScreen(ForwardingWindow& window)
        : OKillWindowButton(&window, 100, 100, 300, 200), window(window) {
        hasDecoration = false;
    }
    void OnButton(OClip* button) override { actedAt.push_back(window.Headless().NowMs()); }
    ForwardingWindow& window;
    std::vector<uint32_t> actedAt;
};

class Button : public OClipControl {
public:
    Button() {
        for (int colour : {0x101010, 0x202020, 0x303030})
            AddChild()->AddFrame(testkit::SolidSurface(40, 30, colour));
        SetFrame(0, 0);
        id = 12;
    }
    bool Over(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool OnButtonDown(int px, int py) override { return clicked = Over(px, py); }
    bool OnButtonUp(int px, int py) override { return Over(px, py); }
};

TEST(FrameLoop, ScreenButtonActsOnTheFirstTickAfterHalfASecond) {
    for (int period : {10, 30}) {
        ForwardingWindow window(period);
        HeadlessPlatform& platform = window.Headless();
        OSound sound;
        testing::TempFolder folder;
        sound.Init(&platform.Audio(), true);
        sound.LoadWav(5, folder.Write("5.wav", testing::MakeWave(100)));
        screenSound = &sound;

        TimedScreen screen(window);
        screen.Open(&window.current);
        Button* button = screen.AddControl(std::make_unique<Button>());
        button->x = 20;
        button->y = 20;
        platform.PostAt(95, {.type = MessageType::LButtonDown, .x = 130, .y = 130});
        platform.PostAt(103, {.type = MessageType::LButtonUp, .x = 130, .y = 130});
        bool hiddenDuringDelay = false;
        platform.ScheduleAt(400, [&] { hiddenDuringDelay = !button->visible; });
        platform.PostAt(1500, {.type = MessageType::Quit});
        window.RunMessageLoop();
        screenSound = nullptr;

        EXPECT_TRUE(hiddenDuringDelay);
        ASSERT_EQ(screen.actedAt.size(), 1u) << "period " << period;
        EXPECT_GT(screen.actedAt[0], 103u + 500u) << "period " << period;
        EXPECT_LE(screen.actedAt[0], 103u + 500u + period) << "period " << period;
        EXPECT_TRUE(button->visible);
        const auto buffers = platform.HeadlessAudioSystem().Buffers();
        ASSERT_FALSE(buffers.empty());
        EXPECT_EQ(buffers.front()->starts, std::vector<uint32_t>{103}) << "the click sounds on release";
    }
}

}  // namespace
}  // namespace rubello
