// Glyph sprites and glyph strings: the spiral flight, fading, landing and the row layout.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "common/Random.h"
#include "engine/OEngine.h"
#include "engine/scene_testkit.h"
#include "widgets/ABallStr.h"
#include "widgets/AStringB.h"
#include "widgets/widget_tables.h"

namespace rubello {
namespace {

using testkit::SolidClip;
using testkit::TestWindow;

constexpr double Pi = std::numbers::pi;

// Ticks the glyph 500 times and checks five things on every tick: how much time is counted, that
// the level never rises, that the frame's level matches the glyph's, that the glyph never lands,
// and that its horizontal swing around startX grows. Target X 1000 lies far beyond any swing from
// 400, so the flight never ends.
TEST(GlyphFlight, WidensItsSpiralSinksTowardItsRowAndOnlyFadesIn) {
    ABallStr glyph;
    glyph.AddFrame(testkit::SolidSurface(10, 10, 1));
    glyph.startX = 400;
    glyph.startY = 100;
    glyph.targetX = 1000;  // never reached: the glyph keeps flying
    glyph.targetY = 300;
    glyph.sweep = 2.5;
    glyph.startAngle = 21 * Pi;
    EXPECT_EQ(glyph.level, 0) << "construction sets level 0";
    int previousElapsed = 0;
    // Starts above any level the glyph can have, so the first comparison always passes.
    int previousLevel = 255;
    double previousSwing = 0;
    double swing = 0;     // the widest swing from the start column in the current stretch
    double widest = 0;    // and in the whole flight
    for (int tick = 1; tick <= 500; ++tick) {
        // Every seventh tick asks for 1000 ms. The check below expects only 120 of them to count:
        // a 30 ms tick adds 30, and a 1000 ms tick adds 120.
        const int step = tick % 7 == 0 ? 1000 : 30;  // long ticks are capped
        glyph.Tick(step);
        EXPECT_EQ(glyph.elapsed - previousElapsed, std::min(step, 120)) << "tick " << tick;
        previousElapsed = glyph.elapsed;
        EXPECT_LE(glyph.level, previousLevel) << "the glyph never fades back out";
        previousLevel = glyph.level;
        // The glyph's level is expected to be copied onto its only frame on each tick.
        EXPECT_EQ(glyph.frames[0]->level, glyph.level);
        EXPECT_FALSE(glyph.landed);
        // Horizontal distance from the start column.
        swing = std::max(swing, std::fabs(glyph.x - glyph.startX));
        widest = std::max(widest, swing);
        if (tick % 100 == 0) {  // each stretch spans more than half a turn
            EXPECT_GT(swing, previousSwing) << "the spiral widens";
            previousSwing = swing;
            swing = 0;
        }
        // Each seven ticks count 6 × 30 + 120 = 300 ms, so elapsed is 3300 after tick 77, 3480
        // after tick 83 and 3600 after tick 84. This branch therefore runs from tick 84 on.
        if (glyph.elapsed > 3500) {
            EXPECT_EQ(glyph.level, 0) << "fully shown once it has flown its time";
            // Down at its row: only the spiral's flat vertical swing remains.
            EXPECT_LE(std::fabs(glyph.y - glyph.targetY), 0.1 * (widest + 2 * Pi)) << "tick " << tick;
        }
    }
    EXPECT_EQ(glyph.z, -111111.0);
}

// The target is 5 px right of the start and the sweep is just over one turn. The glyph is ticked
// in 10 ms steps until it lands. It is expected to end within 5 px of targetX and less than 15 px
// above targetY.
TEST(GlyphFlight, LandsTheFirstTimeItPassesItsPlaceAndStaysThere) {
    ABallStr glyph;
    glyph.AddFrame(testkit::SolidSurface(10, 10, 1));
    glyph.startX = 300;
    glyph.startY = 50;
    glyph.targetX = 305;
    glyph.targetY = 250;
    glyph.sweep = 2 * Pi + 1;
    glyph.startAngle = 21 * Pi;
    int ticks = 0;
    // The cap of 2000 ticks (20 s of flight) makes a glyph that never lands fail the assert below
    // instead of looping forever.
    while (!glyph.landed && ticks < 2000) {
        glyph.Tick(10);
        ++ticks;
    }
    ASSERT_TRUE(glyph.landed);
    EXPECT_LT(std::fabs(glyph.x - 305), 5.0);
    EXPECT_GT(glyph.y, 250 - 15);
    const double x = glyph.x, y = glyph.y;
    const int elapsed = glyph.elapsed;
    // Once landed, a 500 ms tick is expected to change neither the position nor the elapsed time.
    glyph.Tick(500);
    EXPECT_EQ(glyph.x, x);
    EXPECT_EQ(glyph.y, y);
    EXPECT_EQ(glyph.elapsed, elapsed);
}

// Gives each test a 350 × 310 screen. It fills the shared alphabetClips list with one sprite of 38
// solid frames, each a different colour, so a glyph's frame index can be told apart. TearDown
// empties the list again so later tests start without it.
struct GlyphString : ::testing::Test {
    TestWindow window;
    OEngine screen{&window, 0, 0, 350, 310};

    void SetUp() override {
        alphabetClips.clear();
        auto letters = std::make_unique<ABallStr>();
        for (int f = 0; f < 38; ++f) letters->AddFrame(testkit::SolidSurface(24, 30, 0x100 + f));
        alphabetClips.push_back(std::move(letters));
    }
    void TearDown() override { alphabetClips.clear(); }
};

TEST_F(GlyphString, CentredRowLeavesPlacesForSpaces) {
    AStringB line(&screen, -1, 140, " RECORDS ?", 80);
    EXPECT_EQ(line.text, " RECORDS ?");
    // An x of -1 centres the row. Ten characters of 25 px each make 250, so x = (350 - 250) / 2 =
    // 50.
    EXPECT_EQ(line.x, (350 - 10 * 25) / 2);
    // The text has ten characters. The two spaces get no glyph, which leaves eight.
    ASSERT_EQ(line.glyphs.size(), 8u);
    // Places 0 and 8 are the spaces. Each glyph keeps the column of its own character.
    const int places[] = {1, 2, 3, 4, 5, 6, 7, 9};
    const int frames[] = {27, 14, 12, 24, 27, 13, 28, 37};
    // The row's middle: 50 + 250 / 2 = 175.
    const int centre = 50 + (10 * 25) / 2;
    for (int i = 0; i < 8; ++i) {
        const ABallStr& g = *line.glyphs[i];
        EXPECT_EQ(g.targetX, 50 + 25 * places[i]);
        EXPECT_EQ(g.targetY, 140);
        // Each glyph starts 0.6 of its way out from the middle. For targetX 75: 175 + (75 - 175) ×
        // 0.6 = 115.
        EXPECT_EQ(g.startX, static_cast<int>(centre + (g.targetX - centre) * 0.6));
        // 60 is the row's 140 less the 80 passed last.
        EXPECT_EQ(g.startY, 60);
        EXPECT_EQ(g.currentFrame, frames[i]);
        EXPECT_GE(g.sweep, 2 * Pi);
        EXPECT_LE(g.sweep, 3.5 * Pi);
        EXPECT_DOUBLE_EQ(g.startAngle, 21 * Pi);
        EXPECT_TRUE(g.stopped);
        EXPECT_EQ(g.frameDelay, 0);
        // Before the first tick, each glyph is expected to wait at x -100, stopped and with no
        // frame delay.
        EXPECT_EQ(g.x, -100);
        EXPECT_EQ(g.z, 1.0);
    }
    // Each glyph is expected to be added to the screen as a clip.
    EXPECT_EQ(screen.clips.size(), 8u);
}

// Reseeding replays the same random numbers. The loop checks that the sweeps take one draw each,
// in string order, as 2π + Next() × 1.5π / 32767. A draw of 32767 would give 3.5π, the upper bound
// checked above.
TEST_F(GlyphString, SweepTakesOneDrawPerGlyphInOrder) {
    Random::Seed(12345);
    AStringB line(&screen, 0, 0, "AB", 10);
    Random::Seed(12345);
    for (ABallStr* g : line.glyphs) EXPECT_DOUBLE_EQ(g->sweep, 2 * Pi + Random::Next() * 1.5 * Pi / 32767);
}

TEST_F(GlyphString, CaseDoesNotMatterAndUnknownCharactersStillGetAPlace) {
    AStringB upper(&screen, 0, 0, "GAME-?", 10);
    AStringB lower(&screen, 0, 0, "game-?", 10);
    ASSERT_EQ(upper.glyphs.size(), lower.glyphs.size());
    for (size_t i = 0; i < upper.glyphs.size(); ++i)
        EXPECT_EQ(upper.glyphs[i]->currentFrame, lower.glyphs[i]->currentFrame);
    // Index 4 is '-'.
    EXPECT_EQ(upper.glyphs[4]->currentFrame, 36);
    AStringB odd(&screen, 10, 0, "7!", 10);
    ASSERT_EQ(odd.glyphs.size(), 2u);
    EXPECT_EQ(odd.glyphs[0]->currentFrame, 7);
    // '!' gets no frame of its own but still takes its place in the row.
    EXPECT_EQ(odd.glyphs[1]->currentFrame, 0) << "no frame of its own: the copy's first frame";
    // The second place: 10 + 25 × 1 = 35.
    EXPECT_EQ(odd.glyphs[1]->targetX, 35);
}

// A text of only spaces gets no glyphs but keeps its text. Clear on a never-shown string only
// empties the text. Clear on a shown string removes its clips from the screen. The destructor
// removes the clips that Show added after the Clear.
TEST_F(GlyphString, SpacesOnlyAndClearing) {
    AStringB blank(&screen, 0, 0, "   ", 10);
    EXPECT_TRUE(blank.glyphs.empty());
    EXPECT_EQ(blank.text, "   ");
    AStringB empty;
    empty.Clear();
    EXPECT_EQ(empty.text, "");
    {
        AStringB shown(&screen, 0, 0, "AB", 10);
        EXPECT_EQ(screen.clips.size(), 2u);
        shown.Clear();
        EXPECT_TRUE(screen.clips.empty());
        EXPECT_EQ(shown.text, "");
        shown.Show(&screen, 0, 0, "XYZ", 10);
    }
    EXPECT_TRUE(screen.clips.empty()) << "destruction clears";
}

TEST_F(GlyphString, GlyphsLandOnTheRowInTheScene) {
    AStringB line(&screen, -1, 140, "GAME ?", 80);
    // One thousand 10 ms screen ticks (10 s) are expected to land every glyph through the screen's
    // own tick.
    for (int t = 0; t < 1000; ++t) screen.Tick(10);
    for (ABallStr* g : line.glyphs) {
        EXPECT_TRUE(g->landed);
        EXPECT_LT(std::fabs(g->x - g->targetX), 5.0);
        EXPECT_GT(g->y, 140 - 15);
    }
}

// With the letter set emptied, no glyph is made, but the text is still stored.
TEST_F(GlyphString, NothingIsShownWithoutTheLetterSet) {
    alphabetClips.clear();
    AStringB line(&screen, 0, 0, "AB", 10);
    EXPECT_TRUE(line.glyphs.empty());
    EXPECT_EQ(line.text, "AB");
}

}  // namespace
}  // namespace rubello
