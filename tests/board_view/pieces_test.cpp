// Burst pieces: spawning by kind and limit, the spiral flight, fading and removal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "board_view/AKillBall.h"
#include "board_view/SmallBalls.h"
#include "board_view/sprite_fixture.h"
#include "common/Random.h"
#include "engine/OEngine.h"

namespace rubello {
namespace {

using testkit::TestWindow;

constexpr double Pi = std::numbers::pi;

// Each test has an 800 × 600 screen and one manager. TearDown destroys every clip on the screen
// before the sprite tables are cleared.
struct Pieces : ::testing::Test {
    TestWindow window{10};
    OEngine screen{&window, 0, 0, 800, 600};
    SmallBalls manager;

    void SetUp() override {
        testkit::FillSpriteTables();
        screen.drawMode = 0;
    }
    void TearDown() override {
        screen.RemoveAllClips(true);
        testkit::ClearSpriteTables();
    }
};

TEST_F(Pieces, EachKindSpawnsItsRangeOfPiecesAndFadeSteps) {
    struct Case {
        int kind, minPieces, maxPieces, minStep, maxStep;
    };
    // For each kind: the fewest and most pieces one spawn makes, then the fade-step range. For
    // example, kind 2 makes 5 to 10 pieces with steps from 4 to 9.
    const Case cases[] = {{0, 2, 3, 6, 9}, {1, 2, 4, 6, 9}, {2, 5, 10, 4, 9}};
    for (const Case& c : cases) {
        int fewest = 100, most = 0;
        // Sixty spawns per kind are expected to show both ends of the count's range.
        for (int round = 0; round < 60; ++round) {
            const size_t before = manager.pieces.size();
            manager.Spawn(&screen, 100, 200, 3, c.kind);
            const int made = static_cast<int>(manager.pieces.size() - before);
            fewest = std::min(fewest, made);
            most = std::max(most, made);
            // RemoveAll expires the pieces and RemoveDeadClips destroys them, so the next round
            // starts from an empty manager and an empty screen.
            manager.RemoveAll();
            screen.RemoveDeadClips(true);
        }
        EXPECT_EQ(fewest, c.minPieces) << "kind " << c.kind;
        EXPECT_EQ(most, c.maxPieces) << "kind " << c.kind;
        // The fade-step range left in the manager is the one set by the last spawn of this kind.
        EXPECT_EQ(manager.fadeStepMin, c.minStep);
        EXPECT_EQ(manager.fadeStepMax, c.maxStep);
    }
    // Kind 3 lies outside the table above and makes no pieces.
    manager.Spawn(&screen, 100, 200, 3, 3);
    EXPECT_TRUE(manager.pieces.empty()) << "no other kind makes pieces";
}

TEST_F(Pieces, SpawnedPieceTakesItsDrawsInOrder) {
    // Reseeding with the same value replays the manager's draws. First comes the count, 2 or 3 for
    // kind 0. Then each piece takes its frame, its fade step and its phase, in that order.
    Random::Seed(777);
    manager.Spawn(&screen, 120, 300, 5, 0, 50, -1);
    Random::Seed(777);
    const int count = 2 + Random::Next() % 2;
    ASSERT_EQ(static_cast<int>(manager.pieces.size()), count);
    for (AKillBall* piece : manager.pieces) {
        const int frame = Random::Next() % 4;
        const int step = 6 + Random::Next() % 4;
        // A draw scaled by 2π / 32767 gives a phase from 0 to 2π.
        const double phase = Random::Next() * 2 * Pi / 32767;
        EXPECT_EQ(piece->currentFrame, frame);
        EXPECT_EQ(piece->fadeStep, step);
        EXPECT_DOUBLE_EQ(piece->phase, phase);
        EXPECT_EQ(piece->startX, 120);
        EXPECT_EQ(piece->startY, 300);
        EXPECT_EQ(piece->endX, 50);
        EXPECT_EQ(piece->endY, 100) << "a target y of −1 is 200 above";
        EXPECT_EQ(piece->level, 0);
        EXPECT_TRUE(piece->stopped);
        EXPECT_EQ(piece->frameDelay, 0);
        // Until its first flight step the piece is parked at x = −100, off the screen, at depth
        // −1000.
        EXPECT_EQ(piece->x, -100);
        EXPECT_EQ(piece->z, -1000);
        // The design argument, 5 here, picks the piece clip whose pixels the piece shares.
        EXPECT_EQ(piece->frames[0]->data, pieceClips[5]->frames[0]->data);
    }
}

TEST_F(Pieces, DefaultTargetIsTwoHundredAboveTheSpawnPoint) {
    // With no target given, endX is the spawn x and endY is 200 above the spawn point: 300 − 200 =
    // 100.
    manager.Spawn(&screen, 120, 300, 5, 2);
    ASSERT_FALSE(manager.pieces.empty());
    for (AKillBall* piece : manager.pieces) {
        EXPECT_EQ(piece->endX, 120);
        EXPECT_EQ(piece->endY, 100);
    }
}

TEST_F(Pieces, NegativeDesignSpendsTheFrameDrawsButMakesNothing) {
    Random::Seed(5);
    // With design −1 the count and one draw per piece are still taken, so the generator's state
    // ends where a real burst of that size would leave it.
    manager.Spawn(&screen, 0, 0, -1, 2);
    const uint32_t after = Random::State();
    Random::Seed(5);
    const int count = 5 + Random::Next() % 6;
    for (int i = 0; i < count; ++i) Random::Next();
    EXPECT_EQ(Random::State(), after);
    EXPECT_TRUE(manager.pieces.empty());
    EXPECT_TRUE(screen.clips.empty());
}

TEST_F(Pieces, TheLimitStopsSpawningOnlyAtOneHundredFifty) {
    while (manager.pieces.size() < 149) manager.Spawn(&screen, 10, 10, 0, 0);
    while (manager.pieces.size() > 149) {
        manager.pieces.back()->lifetime = 0;
        screen.RemoveDeadClips(true);
    }
    // At 149, below the limit, a whole kind-2 burst of 5 to 10 pieces is made, giving at least
    // 154.
    manager.Spawn(&screen, 10, 10, 0, 2);
    EXPECT_GE(manager.pieces.size(), 154u) << "a whole burst, beyond the limit";
    const size_t full = manager.pieces.size();
    // At 150 or more, a spawn adds nothing.
    manager.Spawn(&screen, 10, 10, 0, 2);
    EXPECT_EQ(manager.pieces.size(), full);
}

TEST_F(Pieces, TheSpiralClosesOntoItsSpawnPoint) {
    AKillBall piece;
    piece.AddFrame(testkit::SolidSurface(6, 6, 1));
    piece.startX = piece.endX = 200;  // no drift: only the spiral moves it
    piece.startY = piece.endY = 300;
    piece.phase = 1.25;
    double previousSwing = 1e9;
    for (int turn = 0; turn < 2; ++turn) {
        double swing = 0;  // the widest swing from the spawn column during one turn
        for (int tick = 0; tick < 25; ++tick) {
            const int before = piece.elapsed;
            // A late tick of 1000 still advances `elapsed` by 80 only, so one long frame cannot
            // jump the piece along its path.
            piece.Tick(1000);
            EXPECT_EQ(piece.elapsed - before, 80) << "a late tick moves it by a short step only";
            EXPECT_EQ(piece.z, -1001);
            // Each turn covers 25 ticks of 80, which is 2000 ms of flight.
            swing = std::max(swing, std::fabs(piece.x - 200));
        }
        EXPECT_LT(swing, previousSwing) << "turn " << turn;
        previousSwing = swing;
    }
    EXPECT_GT(previousSwing, 0.0) << "still turning after two turns";
    // 4000 ms have passed after two turns. Another 2000 ms closes the spiral, and with no drift
    // the piece ends exactly on its spawn point.
    for (int tick = 0; tick < 25; ++tick) piece.Tick(80);
    EXPECT_DOUBLE_EQ(piece.x, 200);
    EXPECT_DOUBLE_EQ(piece.y, 300);
}

TEST_F(Pieces, AClosedSpiralReachesItsEndPointAndDriftsOnPastIt) {
    AKillBall piece;
    piece.AddFrame(testkit::SolidSurface(6, 6, 1));
    piece.startX = 200;
    piece.startY = 300;
    piece.endX = 260;
    piece.endY = 100;
    piece.phase = 3.2;  // the spiral has closed by the time the drift arrives
    double previousY = 1e9;
    // 125 ticks of 40 reach 5000 ms, when the drift has carried the piece to its end point.
    while (piece.elapsed < 5000) {
        piece.Tick(40);
        // The 6π allowance lets the spiral push the piece down a little on one tick while it
        // climbs overall.
        EXPECT_LT(piece.y, previousY + 6 * Pi) << "it rises while it spirals";
        previousY = piece.y;
    }
    EXPECT_NEAR(piece.x, 260, 1e-9);
    EXPECT_NEAR(piece.y, 100, 1e-9);
    // After the end point, x stays fixed and y keeps decreasing.
    for (int tick = 0; tick < 10; ++tick) {
        piece.Tick(40);
        EXPECT_DOUBLE_EQ(piece.x, 260) << "it stays on its end column";
        EXPECT_LT(piece.y, previousY) << "and drifts on upward";
        previousY = piece.y;
    }
}

TEST_F(Pieces, ManagerFadesOnEveryThirdCallAndRemovesFadedPieces) {
    manager.Spawn(&screen, 400, 300, 1, 0);
    AKillBall* piece = manager.pieces.front();
    // A fade step of 100 and an on-screen position leave fading as the only thing that acts on the
    // piece.
    piece->fadeStep = 100;
    piece->x = 400;
    piece->y = 300;
    std::vector<int> levels;
    for (int call = 0; call < 12; ++call) {
        manager.Tick(1000);
        levels.push_back(piece->level);
        if (piece->lifetime == 0) break;
    }
    // Only every third call fades: 100 on call 3, 200 on call 6, and 300 capped to 255 on call 9.
    // Calls 10 and 11 change nothing. The fading call after that, call 12, expires the piece,
    // which is why all twelve levels are recorded.
    EXPECT_EQ(levels, (std::vector<int>{0, 0, 100, 100, 100, 200, 200, 200, 255, 255, 255, 255}));
    EXPECT_EQ(piece->lifetime, 0);
    // The manager forgets the expired piece at once, while the screen still holds it until its
    // next tick.
    EXPECT_EQ(std::find(manager.pieces.begin(), manager.pieces.end(), piece), manager.pieces.end());
    screen.Tick(10);
    EXPECT_EQ(screen.clips.size(), manager.pieces.size()) << "the screen destroys the expired piece";
}

TEST_F(Pieces, PieceAboveTheScreenIsRemovedOnTheNextUpdate) {
    manager.Spawn(&screen, 400, 300, 1, 0);
    AKillBall* risen = manager.pieces.front();
    // Piece `risen` is one pixel above y = −30 and `onLine` sits on it. Three calls make one
    // fading pass.
    risen->y = -31;
    AKillBall* onLine = manager.pieces.back();
    onLine->y = -30;
    for (int call = 0; call < 3; ++call) manager.Tick(10);
    EXPECT_EQ(risen->lifetime, 0);
    EXPECT_EQ(risen->level, 255) << "(590 + 31) × 5 fades it at once";
    EXPECT_EQ(onLine->lifetime, 0) << "on the line is not below it either";
    EXPECT_TRUE(manager.pieces.empty());
}

TEST_F(Pieces, APieceThatHasNotFlownYetIsNotTakenForOneAboveTheScreen) {
    // A press spawns its burst between ticks; the manager runs before the screen does.
    manager.Spawn(&screen, 400, 300, 1, 2);
    const size_t count = manager.pieces.size();
    for (int call = 0; call < 3; ++call) manager.Tick(10);
    ASSERT_EQ(manager.pieces.size(), count);
    for (const AKillBall* piece : manager.pieces) {
        // A lifetime of −1 means the piece has not been expired. Parked pieces are neither faded
        // nor removed before their first flight step.
        EXPECT_EQ(piece->lifetime, -1);
        EXPECT_EQ(piece->level, 0);
    }
    screen.Tick(10);  // the first flight step places every piece near the press
    for (int call = 0; call < 3; ++call) manager.Tick(10);
    ASSERT_EQ(manager.pieces.size(), count);
    // After the first flight step, one fading pass raises each piece by exactly its own fade step.
    for (const AKillBall* piece : manager.pieces) EXPECT_EQ(piece->level, piece->fadeStep);
}

TEST_F(Pieces, RemoveAllExpiresEveryPieceAndAPieceDestroyedElsewhereIsForgotten) {
    manager.Spawn(&screen, 10, 10, 0, 2);
    AKillBall* first = manager.pieces.front();
    const size_t count = manager.pieces.size();
    // Destroying a piece through the screen removes it from the manager's list at once.
    screen.RemoveClip(first, true);
    EXPECT_EQ(manager.pieces.size(), count - 1);
    manager.Tick(1);
    manager.Tick(1);
    manager.Tick(1);  // must not touch the destroyed piece
    // RemoveAll empties the list and expires what is left. The screen destroys those pieces on its
    // next tick.
    manager.RemoveAll();
    EXPECT_TRUE(manager.pieces.empty());
    screen.Tick(10);
    EXPECT_TRUE(screen.clips.empty());
}

}  // namespace
}  // namespace rubello
