// The screen base: delayed screen buttons with their sound and press effect, the shadow over
// the screen beneath, the decoration clip and the copy helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/OSound.h"
#include "audio/wave_fixture.h"
#include "engine/EffectsOverlay.h"
#include "engine/OKillWindowButton.h"
#include "engine/engine_tables.h"
#include "engine/scene_testkit.h"
#include "persistence/settings.h"

namespace rubello {
namespace {

using testkit::SolidClip;
using testkit::SolidSurface;
using testkit::TestWindow;

// Records what the screens ask of the particle effects.
class RecordingEffects : public EffectsOverlay {
public:
    // Stores the arguments of each Spawn call in call order, without the screen.
    void Spawn(OEngine* /*screen*/, int x, int y, int design, int kind, int targetX, int targetY) override {
        spawns.push_back({x, y, design, kind, targetX, targetY});
    }
    void RemoveAll() override { ++removeAlls; }
    std::vector<std::vector<int>> spawns;
    int removeAlls = 0;
};

// Records each acted button together with its visibility and current child at the moment OnButton
// runs. Tests use these to check that the button's looks are restored before it acts.
class TestScreen : public OKillWindowButton {
public:
    TestScreen(OWindow* window, int x, int y, int w, int h) : OKillWindowButton(window, x, y, w, h) {
        hasDecoration = false;
    }
    void OnButton(OClip* button) override {
        buttonsActed.push_back(button);
        visibleWhenActed = button->visible;
        childWhenActed = button->currentChild;
    }
    void OnControlClicked(OClipControl* c) override { controlsClicked.push_back(c); }
    std::vector<OClip*> buttonsActed;
    std::vector<OClipControl*> controlsClicked;
    bool visibleWhenActed = false;
    int childWhenActed = -1;
};

// A control pressed and released by rectangle, with three looks.
class PlainButton : public OClipControl {
public:
    PlainButton(int id0, int x0, int y0, int w = 40, int h = 30) {
        for (int colour : {0x101010, 0x202020, 0x303030}) AddChild()->AddFrame(SolidSurface(w, h, colour));
        SetFrame(0, 0);
        id = id0;
        x = x0;
        y = y0;
    }
    bool Over(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // A press inside sets clicked and calls SetFrame(0, 1). The tests expect currentChild to be
    // back at 0 by the time the button acts.
    bool OnButtonDown(int px, int py) override {
        if (!Over(px, py)) return false;
        clicked = true;
        SetFrame(0, 1);
        return true;
    }
    bool OnButtonUp(int px, int py) override { return Over(px, py); }
};

// SetUp installs the globals effectsOverlay, screenSound and Animate, and loads wave 5. TearDown
// resets them and clears rubello::clips, so no test leaks global state into the next.
struct ScreenBase : ::testing::Test {
    TestWindow window{10};
    RecordingEffects effects;
    OSound sound;
    testing::TempFolder folder;

    void SetUp() override {
        effectsOverlay = &effects;
        sound.Init(&window.Headless().Audio(), true);
        sound.LoadWav(5, folder.Write("5.wav", testing::MakeWave(200)));
        screenSound = &sound;
        Animate = true;
    }
    void TearDown() override {
        effectsOverlay = nullptr;
        screenSound = nullptr;
        Animate = true;
        rubello::clips.clear();
    }
    // Counts every start of every audio buffer, so each played click adds one.
    int ClickStarts() {
        int starts = 0;
        for (const auto& buffer : window.Headless().HeadlessAudioSystem().Buffers())
            starts += static_cast<int>(buffer->starts.size());
        return starts;
    }
};

TEST_F(ScreenBase, ReleasedScreenButtonHidesPlaysTheClickAndActsAfterTheDelay) {
    TestScreen screen(&window, 0, 0, 400, 300);
    OEngine* current = nullptr;
    screen.Open(&current);
    PlainButton* button = screen.AddControl(std::make_unique<PlainButton>(12, 100, 100));
    PlainButton* other = screen.AddControl(std::make_unique<PlainButton>(13, 200, 100));
    screen.OnLButtonDown(110, 110);
    // The release returns the control it landed on.
    EXPECT_EQ(screen.OnLButtonUp(110, 110), button);
    EXPECT_FALSE(button->visible);
    EXPECT_TRUE(screen.pressPending);
    EXPECT_EQ(ClickStarts(), 1);

    // A second release during the delay is ignored.
    screen.OnLButtonDown(210, 110);
    screen.OnLButtonUp(210, 110);
    EXPECT_TRUE(other->visible);
    EXPECT_EQ(ClickStarts(), 1);

    // 50 ticks of 10 ms sum to exactly the delay; the action comes only on the 51st tick.
    for (int t = 0; t < 50; ++t) screen.Tick(10);  // exactly 500 ms: not yet
    EXPECT_TRUE(screen.buttonsActed.empty());
    screen.Tick(10);
    ASSERT_EQ(screen.buttonsActed, std::vector<OClip*>{button});
    EXPECT_TRUE(screen.visibleWhenActed);
    EXPECT_EQ(screen.childWhenActed, 0);
    EXPECT_EQ(button->currentFrame, 0);
    EXPECT_FALSE(screen.pressPending);
    EXPECT_EQ(screen.pressTime, 0);
    EXPECT_EQ(screen.pressedButton, nullptr);
    // Both the acted button and the ignored second button went through OnControlClicked.
    EXPECT_EQ(screen.controlsClicked.size(), 2u) << "the scene's own click handling still runs";
}

TEST_F(ScreenBase, PressStillWaitingWhenTheScreenClosesNeverActs) {
    OEngine* current = nullptr;
    TestScreen main(&window, 0, 0, 800, 600);
    main.Open(&current);
    TestScreen dialog(&window, 200, 150, 400, 300);
    PlainButton* yes = dialog.AddControl(std::make_unique<PlainButton>(12, 100, 100));
    dialog.Open(&current);
    // Window point 310,260 minus the dialog's 200,150 is 110,110, inside the button at 100,100. So
    // the screen takes window coordinates.
    dialog.OnLButtonDown(310, 260);
    dialog.OnLButtonUp(310, 260);
    dialog.Tick(100);
    // Closing must cancel the pending press and restore the button's looks.
    dialog.Close(0);  // closed by a key before the button acted
    EXPECT_TRUE(yes->visible);
    EXPECT_EQ(yes->currentChild, 0);
    EXPECT_FALSE(dialog.pressPending);

    dialog.Open(&current);
    for (int t = 0; t < 60; ++t) dialog.Tick(10);
    EXPECT_TRUE(dialog.buttonsActed.empty()) << "the old release does not act on the next opening";
    dialog.OnLButtonDown(310, 260);
    dialog.OnLButtonUp(310, 260);
    // 51 ticks of 10 ms exceed the delay once, so exactly one action is expected.
    for (int t = 0; t < 51; ++t) dialog.Tick(10);
    EXPECT_EQ(dialog.buttonsActed, std::vector<OClip*>{yes}) << "a new release is not taken for a second one";
}

TEST_F(ScreenBase, RemovingThePressedButtonDropsItsAction) {
    TestScreen screen(&window, 0, 0, 400, 300);
    PlainButton* button = screen.AddControl(std::make_unique<PlainButton>(12, 100, 100));
    screen.OnLButtonDown(110, 110);
    screen.OnLButtonUp(110, 110);
    // Removing the pressed button must clear pressedButton, so no action runs on a removed
    // control.
    screen.RemoveControl(button, true);
    EXPECT_EQ(screen.pressedButton, nullptr);
    for (int t = 0; t < 51; ++t) screen.Tick(10);
    EXPECT_TRUE(screen.buttonsActed.empty());
    EXPECT_FALSE(screen.pressPending);

    screen.AddControl(std::make_unique<PlainButton>(12, 100, 100));
    screen.OnLButtonDown(110, 110);
    screen.OnLButtonUp(110, 110);
    // The same holds when all clips are removed and the screen closes.
    screen.RemoveAllClips(true);
    screen.Close(0);
    EXPECT_EQ(screen.pressedButton, nullptr);
}

// An id below ten makes the control act at once, like any control: no hiding, no click sound, no
// pending press and no effect.
TEST_F(ScreenBase, ControlBelowTenIsNoScreenButton) {
    TestScreen screen(&window, 0, 0, 400, 300);
    PlainButton* button = screen.AddControl(std::make_unique<PlainButton>(5, 100, 100));
    screen.OnLButtonDown(110, 110);
    screen.OnLButtonUp(110, 110);
    EXPECT_TRUE(button->visible);
    EXPECT_FALSE(screen.pressPending);
    EXPECT_EQ(ClickStarts(), 0);
    EXPECT_EQ(screen.controlsClicked, std::vector<OClipControl*>{button});
    EXPECT_TRUE(effects.spawns.empty());
}

TEST_F(ScreenBase, PressingAScreenButtonSpawnsThePressEffectAtItsCentre) {
    TestScreen screen(&window, 0, 0, 400, 300);
    screen.AddControl(std::make_unique<PlainButton>(13, 100, 100, 40, 30));
    screen.AddControl(std::make_unique<PlainButton>(24, 200, 50, 25, 61));
    screen.OnLButtonDown(110, 110);
    screen.OnLButtonDown(210, 60);
    // (100 + (40 − 32) / 2, 100 + (30 − 32) / 2) and (200 + (25 − 32) / 2, 50 + (61 − 32) / 2),
    // divisions rounding toward zero.
    EXPECT_EQ(effects.spawns,
              (std::vector<std::vector<int>>{{104, 99, 3, 2, -1, -1}, {197, 64, 4, 2, -1, -1}}));
    // With Animate off, a press spawns no effect.
    Animate = false;
    screen.OnLButtonDown(110, 110);
    EXPECT_EQ(effects.spawns.size(), 2u);
}

// Tint over a lower pixel at level 130: t + ((d − t) × 130) / 256 per channel, rounding down.
int Tinted(int lower) {
    // Each channel lies between the tint and the lower pixel, so it stays within 0–255 and never
    // carries into the next channel. For example, a tint channel of 0 over 200 gives (200 × 130)
    // >> 8 = 101.
    int out = 0;
    for (int shift : {0, 8, 16}) {
        const int t = (OKillWindowButton::ShadowColour >> shift) & 0xFF;
        const int d = (lower >> shift) & 0xFF;
        out |= (t + (((d - t) * 130) >> 8)) << shift;
    }
    return out;
}

TEST_F(ScreenBase, DialogShadowShowsTheTintedScreenBeneathOffsetByFive) {
    OEngine* current = nullptr;
    TestScreen main(&window, 0, 0, 800, 600);
    main.Open(&current);
    // A pattern that tells every pixel apart; the dialog's own opening redraws the screen
    // beneath, so the expected pixels are read before.
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) main.backBuffer->SetPixel(x, y, (x * 7 + y * 131) & 0xFFFFFF);
    OBitmap before(800, 600);
    before.Draw(main.backBuffer.get(), 0, 0);
    const auto lower = [&](int wx, int wy) { return before.GetPixel(wx, wy); };

    TestScreen dialog(&window, 250, 200, 300, 200);
    const int removeAllsBefore = effects.removeAlls;
    dialog.Open(&current);
    ASSERT_NE(dialog.shadowBottom, nullptr);
    ASSERT_NE(dialog.shadowRight, nullptr);
    // The strips start 5 inside the dialog: 200 − 5 = 195 for the bottom strip and 300 − 5 = 295
    // for the right strip.
    EXPECT_EQ(dialog.shadowBottom->y, 195);
    EXPECT_EQ(dialog.shadowRight->x, 295);
    EXPECT_EQ(dialog.shadowBottom->z, 25);
    EXPECT_EQ(effects.removeAlls, removeAllsBefore + 1) << "the pieces of the screen beneath expire";
    const OBitmap& bottom = *dialog.shadowBottom->frames[0];
    const OBitmap& right = *dialog.shadowRight->frames[0];
    ASSERT_EQ(bottom.Width(), 300);
    ASSERT_EQ(bottom.Height(), 5);
    ASSERT_EQ(right.Width(), 5);
    ASSERT_EQ(right.Height(), 200);
    for (int x : {0, 4, 5, 6, 150, 299})
        for (int y : {0, 4}) {
            const int under = lower(250 + x, 395 + y);
            // Bottom strip pixel x,y lies over window 250 + x, 395 + y. Its first five columns are
            // left untinted, which gives a gap at the corner.
            EXPECT_EQ(bottom.GetPixel(x, y), x < 5 ? under : Tinted(under)) << x << "," << y;
        }
    for (int y : {0, 4, 5, 100, 199})
        for (int x : {0, 4}) {
            const int under = lower(545 + x, 200 + y);
            // Right strip pixel x,y lies over window 545 + x, 200 + y. Its first five rows are
            // left untinted.
            EXPECT_EQ(right.GetPixel(x, y), y < 5 ? under : Tinted(under)) << x << "," << y;
        }
    // What the window shows: the strips are part of the dialog's picture.
    EXPECT_EQ(window.Shown(250 + 100, 200 + 197), Tinted(lower(350, 397)));
    EXPECT_EQ(window.Shown(250 + 2, 200 + 197), lower(252, 397));

    dialog.Close(0);
    // Closing removes both strips along with every other clip.
    EXPECT_EQ(dialog.shadowBottom, nullptr);
    EXPECT_EQ(dialog.clips.size(), 0u);
}

TEST_F(ScreenBase, ShadowAvoidsWhatLiesOutsideTheScreenBeneath) {
    OEngine* current = nullptr;
    TestScreen small(&window, 100, 100, 50, 50);
    small.backgroundColour = 0x00FF00;
    small.Open(&current);
    TestScreen dialog(&window, 120, 120, 100, 100);
    dialog.Open(&current);
    const OBitmap& bottom = *dialog.shadowBottom->frames[0];
    // Strip pixel 2,0 lies over window 122,315, below the small screen's rows 100–149.
    EXPECT_EQ(bottom.GetPixel(2, 0), 0xFF0000) << "no screen beneath there: the strip's base colour";
}

TEST_F(ScreenBase, OpeningWithoutAScreenBeneathBuildsNoShadow) {
    OEngine* current = nullptr;
    TestScreen screen(&window, 0, 0, 300, 200);
    screen.Open(&current);
    EXPECT_EQ(screen.shadowBottom, nullptr);
    EXPECT_TRUE(screen.clips.empty());
    // With no current screen, and with no pointer at all, Open adds no clips.
    screen.Open(nullptr);
    EXPECT_TRUE(screen.clips.empty());
}

TEST_F(ScreenBase, DecorationIsAddedOnceBehindEverything) {
    // Resized so that index 13, the decoration source, exists.
    rubello::clips.resize(14);
    rubello::clips[13] = SolidClip(30, 20, {0xFACADE});
    OEngine* current = nullptr;
    TestScreen screen(&window, 0, 0, 300, 200);
    screen.hasDecoration = true;
    screen.AddClip(SolidClip(10, 10, {1}))->z = 500;
    screen.Open(&current);
    screen.Close(0);
    // Opening a second time must not add a second decoration.
    screen.Open(&current);
    ASSERT_EQ(screen.clips.size(), 2u);
    // A z of 1000 sorts before the clip with z 500, so a larger z lies further behind.
    EXPECT_EQ(screen.clips[0]->z, 1000) << "sorted behind the other clip";
    EXPECT_EQ(screen.clips[0]->frames[0]->GetPixel(0, 0), 0xFACADE);
    EXPECT_TRUE(screen.decorationAdded);
}

TEST_F(ScreenBase, ScreenBeneathIsTickedAndRedrawnWhenADialogOpens) {
    OEngine* current = nullptr;
    TestScreen main(&window, 0, 0, 800, 600);
    // The test relies on the dialog's opening to redraw the screen beneath.
    main.drawMode = 0;
    main.Open(&current);
    OClip* mover = main.AddClip(SolidClip(10, 10, {0xFF0000}));
    mover->vx = 1;
    TestScreen dialog(&window, 300, 300, 100, 100);
    dialog.Open(&current);
    EXPECT_EQ(mover->x, 5) << "one tick of 100 ms, five periods at most";
    EXPECT_EQ(window.Shown(5, 0), 0xFF0000) << "redrawn although it draws nothing by itself";
}

TEST_F(ScreenBase, CopiesAndButtonsArePlacedAndCentred) {
    TestScreen screen(&window, 0, 0, 301, 200);
    auto source = SolidClip(100, 40, {1}, 3);
    source->frameDelay = 250;
    // Passing −1 for both coordinates centres the copy: (301 − 100) / 2 = 100 and (200 − 40) / 2 =
    // 80.
    OClip* copy = AddClipCopy(&screen, source.get(), -1, -1, 7);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->x, 100);
    EXPECT_EQ(copy->y, 80);
    EXPECT_EQ(copy->z, 7);
    // The copy's frame delay is 0 even though the source has 250.
    EXPECT_EQ(copy->frameDelay, 0);
    EXPECT_EQ(copy->frames[0]->data, source->frames[0]->data) << "pixels shared";
    OClip* placed = AddClipCopy(&screen, source.get(), 3, 4, 0);
    EXPECT_EQ(placed->x, 3);
    EXPECT_EQ(placed->y, 4);
    // A null source gives a null copy and adds nothing.
    EXPECT_EQ(AddClipCopy(&screen, nullptr, 0, 0, 0), nullptr);
}

TEST_F(ScreenBase, CentreInWindowShiftsLeft) {
    TestScreen screen(&window, 0, 0, 355, 315);
    // x = (800 − 355) / 2 − 50 = 222 − 50 = 172, and y = (600 − 315) / 2 = 142. The size is
    // unchanged.
    screen.CentreInWindow(50);
    EXPECT_EQ(screen.x, (800 - 355) / 2 - 50);
    EXPECT_EQ(screen.y, (600 - 315) / 2);
    EXPECT_EQ(screen.width, 355);
}

}  // namespace
}  // namespace rubello
