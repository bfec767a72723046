// Push buttons and check boxes: their looks under the pointer, clicks, focus and the pixel
// hit test; the level bar built from check boxes.
#include <gtest/gtest.h>

#include "engine/OEngine.h"
#include "engine/scene_testkit.h"
#include "widgets/AProgressBar.h"
#include "widgets/OClipButton.h"
#include "widgets/OClipCheckBox.h"
#include "widgets/widget_tables.h"

namespace rubello {
namespace {

using testkit::LooksClip;
using testkit::TestWindow;

// Counts the clicks the scene reports, so tests can check whether a release raised one.
class ClickCounter : public OEngine {
public:
    using OEngine::OEngine;
    void OnControlClicked(OClipControl*) override { ++clicks; }
    int clicks = 0;
};

struct Widgets : ::testing::Test {
    TestWindow window;
    // The scene sits at 100,100 in the window, and the mouse calls take window points. So window
    // point 120,120 is scene point 20,20.
    ClickCounter scene{&window, 100, 100, 300, 200};

    OClipButton* Button(int x, int y) {
        // Three looks, 40 by 20 pixels. As the tests below read them, child 0 is normal, 1 pressed
        // and 2 under the pointer.
        auto source = LooksClip(40, 20, {0x111111, 0x222222, 0x333333});
        return AddButton(&scene, source.get(), x, y, 0);
    }
};

TEST_F(Widgets, PressAndReleaseOnTheButtonClicksAndShowsEachLook) {
    OClipButton* button = Button(10, 10);
    // Scene point 20,20 lies inside a button spanning 10..50 by 10..30, so hovering shows look 2.
    scene.OnMouseMove(120, 120);
    EXPECT_EQ(button->currentChild, 2);
    scene.OnLButtonDown(120, 120);
    EXPECT_EQ(button->currentChild, 1);
    scene.OnMouseMove(121, 121);  // still held
    EXPECT_EQ(button->currentChild, 1);
    // The release returns the control it clicked. The look returns to hover, since the pointer is
    // still over the button.
    EXPECT_EQ(scene.OnLButtonUp(121, 121), button);
    EXPECT_EQ(button->currentChild, 2);
    EXPECT_EQ(scene.clicks, 1);
}

TEST_F(Widgets, LeavingWhileHeldResetsTheLookAndRaisesNoClick) {
    OClipButton* button = Button(10, 10);
    scene.OnLButtonDown(120, 120);
    // Scene point 150,150 is outside the button, so the held look falls back to 0 and the later
    // release finds no control.
    scene.OnMouseMove(250, 250);
    EXPECT_EQ(button->currentChild, 0);
    EXPECT_EQ(scene.OnLButtonUp(250, 250), nullptr);
    EXPECT_EQ(scene.clicks, 0);
    EXPECT_FALSE(button->clicked);
}

TEST_F(Widgets, HitTestIncludesBothEdgesAndRespectsTheKeyColour) {
    auto source = LooksClip(10, 10, {0xFFFFFF, 0xFFFFFF, 0xFFFFFF});
    OClipButton* button = AddButton(&scene, source.get(), 0, 0, 0);
    // A hole of the key colour in the middle of the normal look.
    button->children[0]->frames[0]->SetPixel(5, 5, 0x00FF00);
    button->children[0]->frames[0]->SetColourKey(0x00FF00);
    struct Case {
        int x, y;
        bool pixelHit, hits;
    };
    // Without the pixel test, a 10 wide clip at 0 takes x from 0 through 10, but not 11 or -1.
    // With the pixel test, 10,10 lies outside the frame's pixels and 5,5 has the key colour, so
    // both miss while 4,5 hits.
    const Case cases[] = {{0, 0, false, true},   {10, 10, false, true}, {11, 5, false, false},
                          {5, 5, false, true},   {5, 5, true, false},   {4, 5, true, true},
                          {10, 10, true, false}, {-1, 0, false, false}};
    for (const Case& c : cases) {
        button->pixelHit = c.pixelHit;
        // Frame 0 of child 0 is shown again before each case.
        button->SetFrame(0, 0);
        EXPECT_EQ(button->Hit(c.x, c.y, true), c.hits) << c.x << "," << c.y << " pixel " << c.pixelHit;
    }
    // An invisible button refuses a press even with the pixel test off.
    button->visible = false;
    button->pixelHit = false;
    EXPECT_FALSE(button->OnButtonDown(5, 5));
}

TEST_F(Widgets, PixelHitReadsTheFrameAtItsOffset) {
    auto source = LooksClip(10, 10, {0x777777, 0x777777, 0x777777});
    OClipButton* button = AddButton(&scene, source.get(), 20, 30, 0);
    OBitmap& frame = *button->children[0]->frames[0];
    frame.offsetX = 3;
    frame.offsetY = -2;
    frame.SetPixel(4, 6, 0x00FF00);
    frame.SetColourKey(0x00FF00);
    button->SetFrame(0, 0);
    // Points are in parent coordinates. x 22 is 2 into the button, left of the frame shifted by 3.
    // 23,30 maps to frame pixel 0,2. x 33 is 10 past the frame's start, beyond its width of 10.
    EXPECT_TRUE(button->IsTransparentAt(22, 30)) << "left of the shifted frame";
    EXPECT_FALSE(button->IsTransparentAt(23, 30));
    EXPECT_TRUE(button->IsTransparentAt(20 + 3 + 4, 30 - 2 + 6)) << "the key pixel, found through the offset";
    EXPECT_TRUE(button->IsTransparentAt(33, 30)) << "past the frame's right edge";
}

TEST_F(Widgets, AddButtonSetsTheButtonUp) {
    auto source = LooksClip(40, 20, {1, 2, 3});
    // The source's own delay of 90 is not kept; each of the three children gets 200.
    source->SetFrameDelay(90, -1);
    OClipButton* button = AddButton(&scene, source.get(), 7, 8, -5);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->x, 7);
    EXPECT_EQ(button->y, 8);
    EXPECT_EQ(button->z, -5);
    EXPECT_TRUE(button->pixelHit);
    for (int child = 0; child < 3; ++child) EXPECT_EQ(button->children[child]->frameDelay, 200);
    EXPECT_EQ(scene.controls.size(), 1u);
    // A null source gives no button.
    EXPECT_EQ(AddButton(&scene, nullptr, 0, 0, 0), nullptr);
}

TEST_F(Widgets, FocusOnlyHighlightsAButton) {
    OClipButton* button = Button(0, 0);
    // Focus gives a button the highlight and the hover look, but the button does not take the
    // focus itself.
    button->SetFocus(true);
    EXPECT_TRUE(button->highlighted);
    EXPECT_FALSE(button->focused);
    EXPECT_EQ(button->currentChild, 2);
    button->SetFocus(false);
    EXPECT_FALSE(button->highlighted);
    EXPECT_EQ(button->currentChild, 0);
}

TEST_F(Widgets, TwoLookCheckBoxTogglesOnEveryReleaseOverIt) {
    auto source = LooksClip(20, 20, {0xAAAAAA, 0xBBBBBB});
    // Two looks: child 0 unchecked, 1 checked. Placed at 10,10 with 20 by 20 pixels, the box
    // contains window point 115,115 (scene 15,15).
    OClipCheckBox* box = scene.AddControl(std::make_unique<OClipCheckBox>(source.get(), 0));
    box->x = 10;
    box->y = 10;
    const bool expected[] = {true, false, true};
    for (bool state : expected) {
        scene.OnLButtonDown(115, 115);
        EXPECT_EQ(scene.OnLButtonUp(115, 115), box);
        EXPECT_EQ(box->checked, state);
        EXPECT_EQ(box->currentChild, state ? 1 : 0);
    }
    // This release, outside the box, has no press before it.
    scene.OnLButtonUp(250, 250);
    EXPECT_TRUE(box->checked) << "a release elsewhere changes nothing";
    EXPECT_EQ(scene.clicks, 0) << "a box never raises a click";
    // Key 32 toggles the box just as a click does.
    box->OnKeyDown(32, 0);
    EXPECT_FALSE(box->checked);
    EXPECT_EQ(box->currentChild, 0);
}

TEST_F(Widgets, SixLookCheckBoxShowsPressedAndHoverLooks) {
    auto source = LooksClip(20, 20, {0, 1, 2, 3, 4, 5});
    // The box is not added to the scene, so its handlers take its own coordinates. 5,5 is inside
    // the 20 by 20 box and 50,50 is outside.
    OClipCheckBox box(source.get(), 0);
    struct Step {
        const char* what;
        // Each step's handler must return true. The leave step negates the result, since a move
        // off the box returns false.
        bool (*act)(OClipCheckBox&);
        int child;
        bool checked;
    };
    // The expected looks are 2 pressed and 4 hover while unchecked, 3 pressed and 5 hover while
    // checked, and 0 normal unchecked.
    const Step steps[] = {
        {"hover", [](OClipCheckBox& b) { return b.OnMouseMove(5, 5, false); }, 4, false},
        {"press", [](OClipCheckBox& b) { return b.OnButtonDown(5, 5); }, 2, false},
        {"held move keeps the look", [](OClipCheckBox& b) { return b.OnMouseMove(6, 6, true); }, 2, false},
        {"release checks, pressed look of the new state", [](OClipCheckBox& b) { return b.OnButtonUp(5, 5); },
         3, true},
        {"hover checked", [](OClipCheckBox& b) { return b.OnMouseMove(5, 5, false); }, 5, true},
        {"press checked", [](OClipCheckBox& b) { return b.OnButtonDown(5, 5); }, 3, true},
        {"release unchecks", [](OClipCheckBox& b) { return b.OnButtonUp(5, 5); }, 2, false},
        {"leave", [](OClipCheckBox& b) { return !b.OnMouseMove(50, 50, false); }, 0, false},
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(s.act(box)) << s.what;
        EXPECT_EQ(box.currentChild, s.child) << s.what;
        EXPECT_EQ(box.checked, s.checked) << s.what;
    }
}

struct Bar : Widgets {
    void SetUp() override {
        // AProgressBar copies its boxes from slot 20 of the shared buttonClips table. TearDown
        // empties the table again, so tests of the plain fixture find no template.
        buttonClips.resize(21);
        buttonClips[20] = LooksClip<OClipButton>(20, 20, {0xCCCCCC, 0x00CC00});
    }
    void TearDown() override { buttonClips.clear(); }
};

TEST_F(Bar, BoxesAreCopiesThirtyPixelsApartAndSetValueChecksUpToN) {
    AProgressBar bar(&scene, 5, 40, 60);
    ASSERT_EQ(bar.boxes.size(), 5u);
    // Box 3 lies at 40 + 3 * 30 = 130, and every box sits at the bar's y of 60.
    EXPECT_EQ(bar.boxes[3]->x, 130);
    EXPECT_EQ(bar.boxes[3]->y, 60);
    // The copies share the template's pixel data.
    EXPECT_EQ(bar.boxes[0]->children[0]->frames[0]->data, buttonClips[20]->children[0]->frames[0]->data);
    bar.SetValue(2);
    EXPECT_EQ(bar.value, 2);
    // Value 2 checks boxes 0 through 2, so the value is the last checked index, not a count.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(bar.boxes[i]->checked, i <= 2) << i;
    bar.SetValue(5);  // one more than the last index: every box
    for (auto* box : bar.boxes) EXPECT_TRUE(box->checked);
    bar.SetValue(6);
    EXPECT_EQ(bar.value, 5) << "more than the bar holds is ignored";
}

TEST_F(Bar, ClickedBoxSetsTheValueAndForeignControlsAreNotTaken) {
    AProgressBar bar(&scene, 4, 0, 0);
    // Clicking box 1 sets the value to its index and returns true. A control that is not one of
    // the bar's boxes returns false and leaves the value alone.
    EXPECT_TRUE(bar.OnBoxClicked(bar.boxes[1]));
    EXPECT_EQ(bar.value, 1);
    EXPECT_TRUE(bar.boxes[1]->checked);
    EXPECT_FALSE(bar.boxes[2]->checked);
    OClipButton* other = Button(200, 0);
    EXPECT_FALSE(bar.OnBoxClicked(other));
    EXPECT_EQ(bar.value, 1);
}

TEST_F(Bar, DestroyingTheBarRemovesItsBoxes) {
    Button(200, 0);
    {
        AProgressBar bar(&scene, 3, 0, 0);
        // One button plus three boxes.
        EXPECT_EQ(scene.controls.size(), 4u);
    }
    EXPECT_EQ(scene.controls.size(), 1u);
    // The boxes and their clips leave the scene with the bar, while the button and its clip stay.
    EXPECT_EQ(scene.clips.size(), 1u);
}

TEST_F(Widgets, BarWithoutItsClipHasNoBoxes) {
    // This fixture leaves slot 20 without a clip, so the bar builds no boxes and SetValue(0) still
    // leaves the value at 0.
    AProgressBar bar(&scene, 3, 0, 0);
    EXPECT_TRUE(bar.boxes.empty());
    bar.SetValue(0);
    EXPECT_EQ(bar.value, 0);
}

}  // namespace
}  // namespace rubello
