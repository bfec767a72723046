// The scene's drawing: full redraws, the dirty-rectangle bookkeeping and what reaches the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/OEngine.h"
#include "engine/scene_testkit.h"

namespace rubello {
namespace {

using testkit::SolidClip;
using testkit::TestWindow;

// Fill colour of every dirty scene; a pixel that reads this value was covered by no clip.
constexpr int Background = 0x203040;

struct DirtyScene : ::testing::Test {
    TestWindow window{10};
    // The scene spans window x 100..300 and y 50..200, so a scene point (sx, sy) reaches the
    // window at (sx + 100, sy + 50), as every expected rectangle below shows.
    OEngine scene{&window, 100, 50, 200, 150};

    void SetUp() override {
        scene.drawMode = OEngine::DrawDirty;
        scene.backgroundColour = Background;
        // Open comes before any drawing: a scene that was never opened has no back buffer, and its
        // passes present nothing (see NothingIsDrawnWithoutABackBuffer); nullptr means no
        // current-scene pointer to update.
        scene.Open(nullptr);
    }
    // Places a single-colour w×h clip at whole scene coordinates; the scene owns it, so the
    // pointer lives only until the clip is removed.
    OClip* Add(int x, int y, int w, int h, int colour) {
        OClip* clip = scene.AddClip(SolidClip(w, h, {colour}));
        clip->x = x;
        clip->y = y;
        return clip;
    }
    // Settles the bookkeeping: everything counts as drawn where it stands.
    void Settle() {
        scene.RedrawDirty();
        // Presenting here empties the window's pending rectangles, so a later Shown() reports only
        // what changed afterwards.
        window.Headless().ShowFrame();
    }
    std::vector<Rect> Shown() {
        // Presents what the last pass queued and returns those rectangles in window coordinates,
        // left/top inclusive and right/bottom exclusive.
        window.Headless().ShowFrame();
        return window.Headless().LastShownRects();
    }
};

TEST_F(DirtyScene, NewClipsAreDrawnAndPresentedAtTheScenePosition) {
    Add(10, 20, 30, 40, 0xFF0000);
    scene.RedrawDirty();
    // Scene rect {10, 20, 40, 60} plus the origin (100, 50) gives {110, 70, 140, 110}; the last
    // red pixel is (139, 109) because right and bottom are exclusive.
    EXPECT_EQ(Shown(), (std::vector<Rect>{{110, 70, 140, 110}}));
    EXPECT_EQ(window.Shown(110, 70), 0xFF0000);
    EXPECT_EQ(window.Shown(139, 109), 0xFF0000);
    EXPECT_TRUE(scene.dirtyRects.empty());
}

TEST_F(DirtyScene, NothingChangedPresentsNothing) {
    Add(10, 20, 30, 40, 0xFF0000);
    Settle();
    const int shownBefore = window.Headless().FramesShown();
    // With the clip settled, a tick queues no area, so the following ShowFrame has nothing to
    // present.
    scene.Tick(10);
    window.Headless().ShowFrame();
    EXPECT_EQ(window.Headless().FramesShown(), shownBefore);
}

TEST_F(DirtyScene, MovedClipRedrawsItsOldAndNewPlaceAsOneArea) {
    OClip* clip = Add(10, 20, 30, 40, 0xFF0000);
    Settle();
    clip->x = 15.7;  // truncated to 15
    scene.AddDirtyRects(clip);
    // Old place x 10..40 and new place x 15..45 overlap, so both join into one area, {10, 20, 45,
    // 60}.
    EXPECT_EQ(scene.dirtyRects, (std::vector<Rect>{{10, 20, 45, 60}}));
    scene.dirtyRects.clear();
    scene.AddDirtyRects(clip);
    EXPECT_TRUE(scene.dirtyRects.empty()) << "the previous state took the current values";
}

TEST_F(DirtyScene, ChangesThatCountAndThoseThatDoNot) {
    struct Case {
        const char* what;
        void (*change)(OClip&);
        bool counts;
    };
    // Only a change of the truncated position counts as a move: x 0 + 0.5 still truncates to 0,
    // and depth alone alters no pixel.
    const Case cases[] = {
        {"sub-pixel move", [](OClip& c) { c.x += 0.5; }, false},
        {"depth", [](OClip& c) { c.z = 50; }, false},
        {"whole-pixel move", [](OClip& c) { c.y += 1; }, true},
        {"frame", [](OClip& c) { c.SetFrame(1, -1); }, true},
        {"level", [](OClip& c) { c.SetLevel(100); }, true},
        {"hidden", [](OClip& c) { c.visible = false; }, true},
        {"sub-pixel flag", [](OClip& c) { c.subpixel = true; }, true},
        {"forced", [](OClip& c) { c.forceRedraw = true; }, true},
    };
    for (const Case& c : cases) {
        // A fresh clip for each case, so no case inherits an earlier one's drawn state.
        OClip* clip = scene.AddClip(SolidClip(8, 8, {0x00FF00, 0x0000FF}, 2));
        Settle();
        c.change(*clip);
        scene.AddDirtyRects(clip);
        EXPECT_EQ(!scene.dirtyRects.empty(), c.counts) << c.what;
        scene.dirtyRects.clear();
        // The removal queues its own area, so the list is cleared again before the next case.
        scene.RemoveClip(clip, true);
        scene.dirtyRects.clear();
    }
}

TEST_F(DirtyScene, ChildSequenceChangeCountsEvenOnTheSameFrameIndex) {
    auto clip = std::make_unique<OClip>();
    clip->AddChild()->AddFrame(testkit::SolidSurface(8, 8, 1));
    clip->AddChild()->AddFrame(testkit::SolidSurface(8, 8, 2));
    // The clip draws through its children: the second SetFrame argument selects the other child
    // while the first argument stays 0.
    clip->SetFrame(0, 0);
    OClip* added = scene.AddClip(std::move(clip));
    Settle();
    added->SetFrame(0, 1);
    scene.AddDirtyRects(added);
    EXPECT_EQ(scene.dirtyRects.size(), 1u);
}

TEST_F(DirtyScene, MergingIsASinglePass) {
    // Two overlapping changed clips give one area.
    Add(0, 0, 10, 10, 1);
    Add(5, 5, 10, 10, 2);
    // {0,0,10,10} and {5,5,15,15} overlap and merge into {0,0,15,15}, which shifts by the origin
    // to {100,50,115,65}.
    scene.RedrawDirty();
    EXPECT_EQ(Shown(), (std::vector<Rect>{{100, 50, 115, 65}}));

    // Queued: A, then B below it; the new area misses A, overlaps B and grows to cover part
    // of A, which was already passed over: A stays separate.
    scene.dirtyRects = {{0, 0, 10, 10}, {5, 20, 50, 30}};
    // The new area is {20,5,30,25}: it misses A (x 20 ≥ 10), overlaps B (y 20..25) and merges into
    // {5,5,50,30}, which now overlaps A, yet A is not checked again.
    OClip* clip = Add(20, 5, 10, 20, 3);
    scene.AddDirtyRects(clip);
    EXPECT_EQ(scene.dirtyRects, (std::vector<Rect>{{0, 0, 10, 10}, {5, 5, 50, 30}}));
}

TEST_F(DirtyScene, TouchingAreasDoNotMerge) {
    Add(0, 0, 10, 10, 1);
    Add(10, 0, 10, 10, 2);
    scene.RedrawDirty();
    // x 0..10 and 10..20 only share an edge; right is exclusive, so there is no overlap and the
    // two areas stay apart.
    EXPECT_EQ(Shown(), (std::vector<Rect>{{100, 50, 110, 60}, {110, 50, 120, 60}}));
}

TEST_F(DirtyScene, RemovalAreaCoversTheOldAndCurrentPlaceWithoutMerging) {
    OClip* clip = Add(30, 40, 20, 10, 0xFF00FF);
    Settle();
    scene.dirtyRects = {{0, 0, 100, 100}};
    // Old place {30,40,50,50}; current x 22.9 truncates to 22, giving {22,47,42,57}; the removal
    // area is their union, {22,40,50,57}.
    clip->x = 22.9;
    clip->y = 47;
    scene.AddRemovalRect(clip);
    // The removal area is appended as is, even though the queued {0,0,100,100} already contains
    // it.
    EXPECT_EQ(scene.dirtyRects, (std::vector<Rect>{{0, 0, 100, 100}, {22, 40, 50, 57}}));
}

TEST_F(DirtyScene, RemovedClipLeavesBackgroundAndClipsBehindShowThrough) {
    OClip* behind = Add(0, 0, 40, 40, 0x00FF00);
    OClip* front = Add(20, 20, 40, 40, 0xFF0000);
    behind->z = 10;
    // After sorting the deeper clip (z 10) is drawn first, so the front clip covers the overlap at
    // scene (25, 25).
    scene.SortByDepth();
    Settle();
    ASSERT_EQ(window.Shown(125, 75), 0xFF0000);
    scene.RemoveClip(front, true);
    scene.RedrawDirty();
    // The area is the front clip's rectangle, scene {20,20,60,60}, which is window
    // {120,70,160,110}.
    EXPECT_EQ(Shown(), (std::vector<Rect>{{120, 70, 160, 110}}));
    EXPECT_EQ(window.Shown(125, 75), 0x00FF00) << "the clip behind is redrawn inside the area";
    // Scene (45, 45) lies outside the clip behind (0..40), so only the background is left there.
    EXPECT_EQ(window.Shown(145, 95), Background);
}

TEST_F(DirtyScene, PartialRedrawKeepsTheDepthOrder) {
    // All depths are 0 and nothing is sorted, so the order of adding is the drawing order: blue,
    // then the mover, then red on top.
    Add(0, 0, 50, 50, 0x0000FF);
    OClip* mover = Add(60, 0, 10, 10, 0xFFFF00);
    OClip* top = Add(30, 30, 50, 50, 0xFF0000);
    (void)top;
    Settle();
    mover->x = 25;  // moves under the red clip's corner and over the blue one
    mover->y = 25;
    scene.RedrawDirty();
    // Scene (27, 27) is inside blue and the mover (25..35) but outside red (30..80), so yellow
    // wins.
    EXPECT_EQ(window.Shown(100 + 27, 50 + 27), 0xFFFF00);
    EXPECT_EQ(window.Shown(100 + 32, 50 + 32), 0xFF0000);
    EXPECT_EQ(window.Shown(100 + 20, 50 + 20), 0x0000FF);
    // Scene (65, 5) is the mover's old place; nothing else covers it, so the redraw leaves
    // background.
    EXPECT_EQ(window.Shown(100 + 65, 50 + 5), Background);
}

// The dirty pass draws only under the changed areas and only the clips found there: the
// picture must still be the one a full redraw gives, with many clips crossing each other,
// the scene's edges and the grid's cells.
TEST_F(DirtyScene, DirtyPassPictureEqualsAFullRedraw) {
    // A fixed-seed linear congruential generator makes every run draw and move the same clips.
    uint32_t seed = 12345;
    auto next = [&seed](int below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
    };
    std::vector<OClip*> added;
    for (int i = 0; i < 60; ++i) {
        // x from -30 to 229 and y from -30 to 179 make clips cross all four edges of the 200×150
        // scene; sizes run 4..93 by 4..73.
        OClip* clip = Add(next(260) - 30, next(210) - 30, 4 + next(90), 4 + next(70), next(0xFFFFFF));
        clip->z = next(5);
        added.push_back(clip);
    }
    scene.SortByDepth();
    // Stride times height covers the whole back buffer, including any padding at the end of each
    // row.
    const size_t bytes = static_cast<size_t>(scene.backBuffer->Stride()) * static_cast<size_t>(scene.height);
    std::vector<uint8_t> dirty(bytes);
    for (int tick = 0; tick < 25; ++tick) {
        // From 1 to 6 clips move per tick, each by up to ±20 on both axes, and about one move in
        // seven also toggles visibility.
        for (int moved = 0; moved < 1 + tick % 6; ++moved) {
            OClip* clip = added[static_cast<size_t>(next(static_cast<int>(added.size())))];
            clip->x += next(41) - 20;
            clip->y += next(41) - 20;
            if (next(7) == 0) clip->visible = !clip->visible;
        }
        scene.RedrawDirty();
        std::copy_n(scene.backBuffer->PixelAddress(), bytes, dirty.begin());
        // Comparing the dirty result with a full Redraw over the same state catches any pixel the
        // dirty pass missed or drew out of order.
        scene.Redraw();
        ASSERT_TRUE(std::equal(dirty.begin(), dirty.end(), scene.backBuffer->PixelAddress())) << "tick " << tick;
    }
}

TEST(EngineRedraw, FullRedrawFillsDrawsVisibleClipsAndRecordsTheirPlace) {
    TestWindow window;
    // The scene covers window x 20..120 and y 10..90; points outside it keep the window's initial
    // 0.
    OEngine scene(&window, 20, 10, 100, 80);
    scene.backgroundColour = 0x112233;
    scene.Open(nullptr);
    auto clip = SolidClip(10, 10, {0xABCDEF});
    clip->frames[0]->offsetX = 3;
    clip->frames[0]->offsetY = -2;
    OClip* shown = scene.AddClip(std::move(clip));
    // x 5.9 truncates to 5 and the frame offset adds 3, so the frame's left edge is 8; y 7 with
    // offset -2 gives a top of 5.
    shown->x = 5.9;
    shown->y = 7;
    OClip* hidden = scene.AddClip(SolidClip(10, 10, {0xFFFFFF}));
    hidden->visible = false;
    scene.Redraw();
    EXPECT_EQ(window.Shown(20 + 8, 10 + 5), 0xABCDEF);
    EXPECT_EQ(window.Shown(20 + 7, 10 + 5), 0x112233);
    // The hidden white clip at scene (0, 0) is skipped, so (1, 1) shows background.
    EXPECT_EQ(window.Shown(20 + 1, 10 + 1), 0x112233);
    EXPECT_EQ(window.Shown(19, 9), 0);
    // drawn keeps the place actually drawn, after truncation and frame offsets, which is what the
    // next dirty pass compares against.
    EXPECT_EQ(shown->drawn.prevLeft, 8);
    EXPECT_EQ(shown->drawn.prevTop, 5);
    EXPECT_EQ(shown->drawn.curWidth, 10);
}

TEST(EngineRedraw, SubpixelClipsAreDrawnAtTheirFractionalPlaceInBothModes) {
    TestWindow window;
    OEngine scene(&window, 0, 0, 64, 64);
    scene.Open(nullptr);
    auto surface = std::make_unique<OBitmap>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) surface->SetPixel(x, y, (x * 30) << 16 | (y * 30));
    // A 64-byte alpha mask, value-initialised to zeros, one byte per pixel of the 8×8 surface.
    surface->data->alphaMask = std::make_unique<uint8_t[]>(64);
    surface->offsetX = 2;
    auto clip = std::make_unique<OClip>();
    clip->AddFrame(std::move(surface));
    OClip* sprite = scene.AddClip(std::move(clip));
    sprite->subpixel = true;
    sprite->x = 10.5;
    sprite->y = 20.25;

    OBitmap expected(64, 64);
    expected.fillColour = 0;
    expected.Fill();
    // The reference is drawn straight with DrawSubpixel at x 10.5 + offset 2 = 12.5, onto a buffer
    // filled with colour 0.
    expected.DrawSubpixel(sprite->frames[0].get(), 12.5, 20.25);
    const auto matches = [&] {
        // Compares only the 8×8 block starting at the truncated place (12, 20).
        for (int y = 20; y < 28; ++y)
            for (int x = 12; x < 20; ++x)
                if (scene.backBuffer->GetPixel(x, y) != expected.GetPixel(x, y)) return false;
        return true;
    };
    scene.Redraw();
    EXPECT_TRUE(matches());
    scene.backBuffer->fillColour = 0xFFFFFF;
    // Painting the back buffer white shows that the dirty pass really redrew the block instead of
    // leaving the old pixels.
    scene.backBuffer->Fill();
    scene.RedrawDirty();  // redrawn although nothing moved: sub-pixel clips always count
    EXPECT_TRUE(matches());
}

TEST(EngineRedraw, NothingIsDrawnWithoutABackBuffer) {
    TestWindow window;
    OEngine scene(&window, 0, 0, 100, 100);
    // The scene is never opened, so it has no back buffer.
    scene.AddClip(SolidClip(10, 10, {0xFFFFFF}));
    scene.Redraw();
    scene.RedrawDirty();
    window.Headless().ShowFrame();
    EXPECT_EQ(window.Headless().FramesShown(), 0);
}

}  // namespace
}  // namespace rubello
