// The score counter: the progression, totals and the digits that fly in.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "board_view/ScoreBall.h"
#include "common/Random.h"
#include "engine/OEngine.h"
#include "engine/scene_testkit.h"
#include "widgets/widget_tables.h"

namespace rubello {
namespace {

using testkit::TestWindow;

// Each test starts from an alphabet table with an empty clip in slot 0 and the ten digit frames in
// slot 1, the same layout as FillScreenTables; frame d is a solid 20 × 28 of colour 0x10 × d.
struct Score : ::testing::Test {
    TestWindow window;
    OEngine screen{&window, 0, 0, 800, 600};

    void SetUp() override {
        alphabetClips.clear();
        alphabetClips.push_back(std::make_unique<ABallStr>());
        auto digits = std::make_unique<ABallStr>();
        for (int d = 0; d < 10; ++d) digits->AddFrame(testkit::SolidSurface(20, 28, 0x10 * d));
        alphabetClips.push_back(std::move(digits));
        screen.drawMode = 0;
    }
    // The alphabet table outlives the fixture, so it is emptied here and no later test sees these
    // digits.
    void TearDown() override { alphabetClips.clear(); }

    // Frames of the visible digits, highest place first.
    static std::string Shown(const ScoreBall& score) {
        std::string out;
        // Index 0 is the units place, so walking from 8 down to 0 prints the highest place first;
        // a hidden place adds nothing, which is why no leading zeros appear.
        for (int i = 8; i >= 0; --i)
            if (score.digits[i]->visible) out += static_cast<char>('0' + score.digits[i]->currentFrame);
        return out;
    }
};

TEST_F(Score, ProgressionAddsTenTimesTheStep) {
    ScoreBall score(screen);
    score.AddNextStep();
    score.AddNextStep();
    score.AddNextStep();
    // Each step adds ten times the step and then moves the step on by one: 10 + 20 + 30 = 60.
    EXPECT_EQ(score.Total(), 60);
    score.RestartProgression();
    score.AddNextStep();
    // The restart puts the step back to 1, so the next step adds only 10: 60 + 10 = 70.
    EXPECT_EQ(score.Total(), 70);
    score.Add(1000);
    EXPECT_EQ(score.Total(), 1070);
    // A plain Add leaves the step where the last AddNextStep put it.
    EXPECT_EQ(score.step, 2);
    score.Reset();
    EXPECT_EQ(score.Total(), 0);
    EXPECT_EQ(score.step, 1);
}

// A total of zero still shows its units digit, and only nine places exist, so 2123456789 loses its
// leading 2.
TEST_F(Score, DigitsShowTheTotalFromTheUnitsPlace) {
    struct Case {
        int total;
        const char* shown;
    };
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {60, "60"}, {1070, "1070"}, {123456789, "123456789"}, {2123456789, "123456789"}};
    for (const Case& c : cases) {
        ScoreBall score(screen);
        score.Add(c.total);
        EXPECT_EQ(Shown(score), c.shown) << c.total;
    }
    // Each counter in the loop has been destroyed by now, so an empty clip list means each one
    // removed the nine digits it added.
    EXPECT_TRUE(screen.clips.empty()) << "the counter removes its digits";
}

TEST_F(Score, NewDigitFliesInTowardItsPlace) {
    ScoreBall score(screen);
    // All nine places exist from the start; only the units place is visible.
    ASSERT_EQ(screen.clips.size(), 9u);
    const ABallStr& units = *score.digits[0];
    EXPECT_TRUE(units.visible);
    EXPECT_EQ(units.targetX, 752);
    EXPECT_EQ(units.targetY, 435);
    EXPECT_LT(units.startY, units.targetY) << "it comes down from above its place";
    // The digit turns through two to three half turns of π on its way in.
    EXPECT_GE(units.sweep, 2 * std::numbers::pi);
    EXPECT_LE(units.sweep, 3 * std::numbers::pi);
    EXPECT_TRUE(units.stopped);
    score.Add(100000000);
    const ABallStr& highest = *score.digits[8];
    // Places lie 22 pixels apart: 752 − 8 × 22 = 576.
    EXPECT_EQ(highest.targetX, 576);
    for (ABallStr* digit : {score.digits[0], score.digits[8]}) {
        // At most 2000 ticks of 10 ms, twenty seconds of flight.
        for (int tick = 0; tick < 2000 && !digit->landed; ++tick) digit->Tick(10);
        ASSERT_TRUE(digit->landed) << "a flying digit lands on its place";
        EXPECT_LT(std::fabs(digit->x - digit->targetX), 5.0);
        EXPECT_NEAR(digit->y, digit->targetY, 15.0);
    }
}

// Each sweep is 2π + draw × π / 32767, so a draw of 0 gives 2π and the largest draw, 32767, gives
// exactly 3π.
TEST_F(Score, OnlyADigitThatStartsFlyingTakesADrawUnitsFirst) {
    Random::Seed(4321);
    ScoreBall score(screen);
    score.Add(345);
    score.Add(1);  // no new place: no draw
    const uint32_t after = Random::State();
    Random::Seed(4321);
    // The three draws after the seed land, in order, on the units, tens and hundreds places.
    for (int i = 0; i < 3; ++i) {
        const double sweep = 2 * std::numbers::pi + Random::Next() * std::numbers::pi / 32767;
        EXPECT_DOUBLE_EQ(score.digits[i]->sweep, sweep) << i;
    }
    // The state after the replay equals the state after Add(1), which proves Add(1) took no draw.
    EXPECT_EQ(Random::State(), after);
}

TEST_F(Score, ResetHidesEveryDigitAndTheNextShowFliesThemInAgain) {
    ScoreBall score(screen);
    score.Add(345);
    // 600 ticks of 10 ms give every digit six seconds to land.
    for (int t = 0; t < 600; ++t) screen.Tick(10);
    EXPECT_TRUE(score.digits[2]->landed);
    const int clock = score.digits[2]->elapsed;
    score.Reset();
    EXPECT_EQ(Shown(score), "0");
    EXPECT_FALSE(score.digits[1]->visible);
    EXPECT_FALSE(score.digits[0]->landed) << "the units digit was shown again at once";
    score.Add(345);
    EXPECT_FALSE(score.digits[2]->landed);
    // Showing the hundreds again leaves its flight clock at the value it reached before the reset.
    EXPECT_EQ(score.digits[2]->elapsed, clock) << "its flight clock goes on";
    for (int t = 0; t < 600; ++t) screen.Tick(10);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(score.digits[i]->landed) << i;
        EXPECT_LT(std::abs(score.digits[i]->x - score.digits[i]->targetX), 5.0);
    }
}

}  // namespace
}  // namespace rubello
