// A screen driven by the window's own frame loop on the virtual clock: input messages reach
// it through the window and the press delay is counted in the ticks the loop gives it.
#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

#include "audio/OSound.h"
#include "common/due_time.h"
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
    // Before a screen opens, `current` is null and ticks are dropped. Open(&window.current) is
    // what fills it.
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

// Records the virtual clock's time at each OnButton, so the tests can measure the press delay.
class TimedScreen : public OKillWindowButton {
public:
    explicit TimedScreen(ForwardingWindow& window)
        : OKillWindowButton(&window, 100, 100, 300, 200), window(window) {
        hasDecoration = false;
    }
    void OnButton(OClip* /*button*/) override { actedAt.push_back(window.Headless().NowMs()); }
    ForwardingWindow& window;
    std::vector<uint32_t> actedAt;
};

// A screen button: id 12 lies above the limit that the ControlBelowTenIsNoScreenButton test shows.
// Its three children are one-frame looks.
class Button : public OClipControl {
public:
    Button() {
        for (int colour : {0x101010, 0x202020, 0x303030})
            AddChild()->AddFrame(testkit::SolidSurface(40, 30, colour));
        SetFrame(0, 0);
        id = 12;
    }
    // A half-open rectangle: x and y are included, x + width and y + height are not.
    bool Over(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // Stores whether the press landed inside and returns the same value.
    bool OnButtonDown(int px, int py) override { return clicked = Over(px, py); }
    bool OnButtonUp(int px, int py) override { return Over(px, py); }
};

TEST(FrameLoop, ScreenButtonActsOnTheFirstTickAfterHalfASecond) {
    // Run with two tick periods, because the allowed lateness of the action equals one period.
    for (int period : {10, 30}) {
        ForwardingWindow window(period);
        HeadlessPlatform& platform = window.Headless();
        OSound sound;
        testing::TempFolder folder;
        sound.Init(&platform.Audio(), true);
        sound.LoadWav(5, folder.Write("5.wav", testing::MakeWave(100)));
        // A global, cleared at the end of each round before `sound` goes out of scope.
        screenSound = &sound;

        TimedScreen screen(window);
        screen.Open(&window.current);
        Button* button = screen.AddControl(std::make_unique<Button>());
        // The screen sits at 100,100, so window point 130,130 is 30,30 inside the screen and falls
        // on the 40 × 30 button at 20,20.
        button->x = 20;
        button->y = 20;
        platform.PostAt(95, {.type = MessageType::LButtonDown, .x = 130, .y = 130});
        platform.PostAt(103, {.type = MessageType::LButtonUp, .x = 130, .y = 130});
        bool hiddenDuringDelay = false;
        // 400 ms lies within the delay that starts at the release at 103 ms.
        platform.ScheduleAt(400, [&] { hiddenDuringDelay = !button->visible; });
        platform.PostAt(1500, {.type = MessageType::Quit});
        window.RunMessageLoop();
        screenSound = nullptr;

        EXPECT_TRUE(hiddenDuringDelay);
        ASSERT_EQ(screen.actedAt.size(), 1u) << "period " << period;
        // With period 30, the action must land in (603, 633]: after the 500 ms delay, and no later
        // than one tick past it.
        EXPECT_GT(screen.actedAt[0], 103u + 500u) << "period " << period;
        EXPECT_LE(screen.actedAt[0], 103u + 500u + period) << "period " << period;
        EXPECT_TRUE(button->visible);
        const auto buffers = platform.HeadlessAudioSystem().Buffers();
        ASSERT_FALSE(buffers.empty());
        EXPECT_EQ(buffers.front()->starts, std::vector<uint32_t>{103}) << "the click sounds on release";
    }
}

// The same scene run by a loop that ticks every period and by one that rests until the scene
// says something is due: every change must happen at the same moment in both, and the
// resting loop must tick far less.
class RecordingWindow : public ForwardingWindow {
public:
    using State = std::vector<std::tuple<int, int, int, bool>>;

    // When resting, the loop waits until the scene's NextDueMs. Otherwise it returns 0, the case
    // the test expects to tick 150 times in 1500 ms.
    RecordingWindow(int period, bool resting) : ForwardingWindow(period), resting(resting) {}
    int NextTickDueMs() override { return resting && current ? current->NextDueMs() : 0; }
    // Snapshots each clip's truncated position, frame and visibility after the tick. A time and
    // snapshot are recorded only when the snapshot differs from the last one. Loops with different
    // tick counts can then be compared by their changes alone.
    void OnTick(int elapsed) override {
        ForwardingWindow::OnTick(elapsed);
        elapsedSeen.push_back(elapsed);
        State state;
        for (const auto& clip : current->clips)
            state.emplace_back(static_cast<int>(clip->x), static_cast<int>(clip->y), clip->currentFrame, clip->visible);
        if (changes.empty() || changes.back().second != state) changes.emplace_back(Headless().NowMs(), state);
    }
    // A key starts the stopped animation again and sends the glider home.
    void OnKeyDown(int, int) override {
        animated->stopped = false;
        animated->SetFrame(0, -1);
        glider->path.push_back({0, 0, 0, 3});
        // Index into elapsedSeen of the first tick after the key.
        keyTick = elapsedSeen.size();
    }

    bool resting;
    OClip* animated = nullptr;
    OClip* glider = nullptr;
    size_t keyTick = 0;
    std::vector<int> elapsedSeen;
    std::vector<std::pair<uint32_t, State>> changes;
};

TEST(FrameLoop, ARestingLoopChangesTheSceneAtTheSameMomentsAndTicksLess) {
    constexpr int Period = 10;
    std::vector<std::pair<uint32_t, RecordingWindow::State>> everyPeriod;
    // The ticking loop runs first, so everyPeriod is filled before the resting loop is compared
    // against it.
    for (bool resting : {false, true}) {
        RecordingWindow window(Period, resting);
        OEngine scene(&window, 0, 0, 200, 100);
        scene.drawMode = OEngine::DrawDirty;
        scene.Open(&window.current);
        window.animated = scene.AddClip(testkit::SolidClip(10, 10, {0x111111, 0x222222, 0x333333}, 3));
        // Puts command 1 on frame 2 of the three frames.
        window.animated->SetFrameCommand(1, 0, 0, 2, -1);
        OClip* expiring = scene.AddClip(testkit::SolidClip(10, 10, {0x444444}));
        expiring->lifetime = 250;
        window.glider = scene.AddClip(testkit::SolidClip(10, 10, {0x555555}));
        window.glider->path.push_back({60, 0, 0, 3});
        window.Headless().PostAt(700, {.type = MessageType::KeyDown, .key = 65});
        window.Headless().PostAt(1500, {.type = MessageType::Quit});
        window.RunMessageLoop();

        ASSERT_LT(window.keyTick, window.elapsedSeen.size());
        // The tick after a rest must report one period, not the time spent resting. Otherwise the
        // restarted clips would jump.
        EXPECT_EQ(window.elapsedSeen[window.keyTick], Period) << "what a key starts moves from a fresh tick";
        if (!resting) {
            everyPeriod = window.changes;
            continue;
        }
        EXPECT_EQ(window.changes, everyPeriod);
        // 1500 ms at 10 ms per tick gives 150 ticks for the ticking loop.
        EXPECT_LT(window.elapsedSeen.size(), 80u) << "a loop ticking every period ticks 150 times";
    }
}

// NextDueMs is checked in each state that should make the scene due: just added, hidden after
// drawing, moving, waiting on a lifetime, and waiting on a press.
TEST(FrameLoop, SceneIsDueForMotionUndrawnChangesTimersAndAPress) {
    ForwardingWindow window(10);
    TimedScreen screen(window);
    screen.drawMode = OEngine::DrawDirty;
    screen.Open(&window.current);
    EXPECT_EQ(screen.NextDueMs(), NeverDue) << "an empty scene";
    OClip* clip = screen.AddClip(testkit::SolidClip(10, 10, {0x101010}));
    EXPECT_EQ(screen.NextDueMs(), 0) << "added, not drawn yet";
    screen.Tick(10);
    EXPECT_EQ(screen.NextDueMs(), NeverDue);
    clip->visible = false;
    EXPECT_EQ(screen.NextDueMs(), 0) << "hidden after the last drawing";
    screen.Tick(10);
    clip->vx = 1;
    EXPECT_EQ(screen.NextDueMs(), 0) << "moving";
    clip->vx = 0;
    clip->lifetime = 300;
    // A lifetime of 300 makes the scene due in 300 ms.
    EXPECT_EQ(screen.NextDueMs(), 300);
    clip->lifetime = -1;
    screen.pressPending = true;
    screen.pressTime = 200;
    // The +1 matches the ScreenBase test, where the action needs the delay to be strictly
    // exceeded. If PressDelayMs is 500, a press held for 200 ms gives 301.
    EXPECT_EQ(screen.NextDueMs(), OKillWindowButton::PressDelayMs - 200 + 1);
}

}  // namespace
}  // namespace rubello
