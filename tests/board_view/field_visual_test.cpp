// The board view: pacing of the three animations, playing order, burst centre, completion
// reports, restored hearts, highlight, hiding and repainting.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "view_fixture.h"

namespace rubello {
namespace {

using testing::PixelX;
using testing::PixelY;
using testkit::ExpectHeartsMatchCells;
using testkit::OriginX;
using testkit::OriginY;
using testkit::ViewFixture;
using View = ZarnikFieldVisual;

// Indexes of the place and burst sound waves, used to count how often the view played each.
constexpr int ByPlace = ViewFixture::PlaceWave;
constexpr int ByBurst = ViewFixture::BurstWave;

using BoardView = ViewFixture;

// The fill steps on odd ticks and pauses on even ones; each step starts up to ten appear
// animations.
TEST_F(BoardView, NewBoardAppearsTenHeartsEverySecondTickInRandomOrder) {
    owner.state = GameState::filling;
    board->NewBoard(false);
    std::vector<int> started;
    int readyTick = -1;
    for (int t = 1; t <= 60; ++t) {
        const int before = HeartsShown();
        View().Tick();
        const int now = HeartsShown();
        if (t % 2 == 0) {
            EXPECT_EQ(now, before) << "tick " << t << " is a pause";
        } else if (t < 57) {
            // Ticks 1 to 55 make 28 full steps of ten; tick 57 is the 29th and starts only the
            // hearts left, so the count of ten is not checked there.
            EXPECT_EQ(now - before, 10) << "tick " << t;
        }
        // Records the first tick at which the view has switched the owner to awaitingClick.
        if (owner.state == GameState::awaitingClick && readyTick < 0) readyTick = t;
    }
    EXPECT_EQ(readyTick, 57) << "29 steps, the ready report in the step of the last heart";
    EXPECT_EQ(HeartsShown(), BoardCells);
    // The board is saved and the ready report made once, after the whole fill.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"SaveState", "AfterBoardReady"}));
    EXPECT_EQ(Sounds(ByPlace), 37) << "the first heart, every eighth, and the last";

    // Started hearts play the appear animation where their cell is, in an order that is not
    // the order of the cells.
    std::vector<int> order;
    // screen.clips holds every clip on the screen; the cast keeps only the hearts.
    for (const auto& clip : screen.clips) {
        auto* heart = dynamic_cast<ABall*>(clip.get());
        if (!heart) continue;
        EXPECT_EQ(heart->z, View::HeartDepth);
        EXPECT_EQ(heart->motion, HeartMotion::Placed);
        EXPECT_EQ(heart->currentFrame, View::AppearFirstFrame);
        EXPECT_FALSE(heart->stopped);
        // Turns the heart's pixel position back into its cell index: column from x, plus row from
        // y times the column count.
        const int index = (static_cast<int>(heart->x) - BoardOriginX) / CellSize +
                          (static_cast<int>(heart->y) - BoardOriginY) / CellSize * BoardColumns;
        order.push_back(index);
    }
    ExpectHeartsMatchCells(View(), board->Cells());
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    // A sorted order would mean the hearts started in cell order; the set check below proves each
    // cell started exactly once.
    EXPECT_NE(order, sorted);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), static_cast<size_t>(BoardCells));
}

TEST_F(BoardView, AppearedHeartsArePaintedWithTheChosenDesign) {
    // Skins maps colour 2 to design 7.
    Skins[2] = 7;
    ReadyBoard({"2"});
    const ABall* heart = View().heartSprites[0];
    ASSERT_NE(heart, nullptr);
    // The painted pixel at (11, 11) follows the design number, 7 here and 9 after the change,
    // while the corner pixel keeps the unpainted frame's value.
    EXPECT_EQ(heart->frames[View::RestFrame]->GetPixel(11, 11), 0x0000FF + 7);
    EXPECT_EQ(heart->frames[View::RestFrame]->GetPixel(0, 0), 0x300000 + View::RestFrame)
        << "white leaves it";

    // A new choice shows after RefreshColours, on every heart of the colour.
    Skins[2] = 9;
    // Changing Skins alone repaints nothing; RefreshColours repaints the frames of hearts already
    // shown.
    View().RefreshColours();
    EXPECT_EQ(heart->frames[View::RestFrame]->GetPixel(11, 11), 0x0000FF + 9);
}

TEST_F(BoardView, AppearEntryWithoutAColourOfTheGameEndsThatTick) {
    std::vector<std::string> rows(BoardRows, "1");
    rows[0] = "5";
    ReadyBoard(rows);
    owner.state = GameState::filling;
    owner.coloursLeft = 4;  // the board's colour 5 is not in play any more
    // Cell 0 holds the colour that is out of play; row 16 holds colour 1.
    View().QueueAppear(0);
    View().QueueAppear(BoardColumns * 16);
    View().Tick();
    EXPECT_EQ(View().appearQueue.size(), 1u) << "the first entry was dropped, the second waits";
    EXPECT_EQ(owner.state, GameState::filling);
    // The second entry is the last, so starting it also reports the board ready.
    View().Tick();
    EXPECT_TRUE(View().appearQueue.empty());
    EXPECT_EQ(owner.state, GameState::awaitingClick);
}

TEST_F(BoardView, NothingPlaysOutsideTheAnimatedStates) {
    owner.state = GameState::filling;
    board->NewBoard(false);
    // None of these states animates, so a tick in any of them starts no heart and leaves the wait
    // counter at 0.
    for (GameState state : {GameState::awaitingClick, GameState::restoring, GameState::gameOverPause,
                            GameState::noMovesLeft, GameState::aborted}) {
        owner.state = state;
        View().Tick();
    }
    EXPECT_EQ(HeartsShown(), 0);
    EXPECT_EQ(View().appearWait, 0) << "a state without animation leaves the counters alone";
}

TEST_F(BoardView, BurstPlaysFiveHeartsEverySecondTickBandByBandThenReports) {
    // A group of 24 hearts of colour 0 spanning three bands, among hearts of colours 1 and 2.
    ReadyBoard({"00000000121212121", "00000000212121212", "00000000121212121"});
    std::vector<int> group;
    for (int i = 0; i < BoardCells; ++i)
        if (board->Cells()[i] == 0) group.push_back(i);
    owner.state = GameState::awaitingClick;
    // BurstAt returns the group's size, 24 here, and BurstQueued switches the owner to bursting.
    ASSERT_EQ(board->BurstAt(PixelX(0), PixelY(0)), 24);
    board->BurstQueued();
    ASSERT_EQ(owner.state, GameState::bursting);

    std::vector<int> burstOrder;
    std::vector<int> scoredAfterTick;
    int doneTick = -1;
    for (int t = 1; t <= 12 && doneTick < 0; ++t) {
        std::vector<ABall*> before = View().heartSprites;
        View().Tick();
        for (int i : group)
            if (before[i] && !View().heartSprites[i]) burstOrder.push_back(i);
        scoredAfterTick.push_back(owner.heartsBurst);
        if (!owner.calls.empty()) doneTick = t;
    }
    // Each step tick adds five to the owner's count and the pause after it adds none; the fifth
    // step, at tick 9, bursts the last four and reports in the same tick.
    EXPECT_EQ(scoredAfterTick, (std::vector<int>{5, 5, 10, 10, 15, 15, 20, 20, 24}));
    EXPECT_EQ(doneTick, 9);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"AfterBurst"});
    EXPECT_EQ(Sounds(ByBurst), 24);
    ASSERT_EQ(burstOrder.size(), group.size());
    // Bands: cell 0 alone, then 1..17, 18..34, 35..51.
    auto band = [](int i) { return i == 0 ? 0 : (i - 1) / BoardColumns + 1; };
    for (size_t k = 1; k < burstOrder.size(); ++k)
        EXPECT_LE(band(burstOrder[k - 1]), band(burstOrder[k])) << "position " << k;
    // Within a band the hearts burst in shuffled order, but never before a heart of a lower band.
    EXPECT_NE(burstOrder, group) << "shuffled inside the bands";

    // Each burst heart left its pieces in its design, flying toward 200 above the centre.
    ASSERT_EQ(effects.bursts.size(), 24u);
    for (const auto& b : effects.bursts) {
        EXPECT_EQ(b.kind, 0);
        EXPECT_EQ(b.design, 0);
        // Every piece flies to one point, the burst centre raised by 200.
        EXPECT_EQ(b.targetX, View().burstCentreX);
        EXPECT_EQ(b.targetY, View().burstCentreY - 200);
    }
    // Only the 24 burst hearts are gone.
    EXPECT_EQ(HeartsShown(), BoardCells - 24);
}

TEST_F(BoardView, BurstStepCountsHeartsNotSeparators) {
    ReadyBoard({});
    owner.state = GameState::bursting;
    // Separators are queued as -1; the list holds seven cells between them.
    for (int entry : {-1, 0, -1, -1, 1, 2, -1, 3, -1, -1, -1, 4, 5, 6, -1}) View().QueueBurst(entry);
    View().Tick();
    // The first step takes five cells, 0 to 4, passing over separators without counting them, and
    // stops there, leaving 5, 6 and the last separator.
    EXPECT_EQ(owner.heartsBurst, 5);
    EXPECT_EQ(View().burstQueue, (std::deque<int>{5, 6, -1}));
    View().Tick();
    View().Tick();
    // The third tick takes the two cells left; the trailing separator does not delay the report.
    EXPECT_EQ(owner.heartsBurst, 7) << "cells without a heart count too";
    EXPECT_EQ(owner.calls, std::vector<std::string>{"AfterBurst"});
}

TEST_F(BoardView, EmptyBurstReportsOnTheFirstTick) {
    struct Case {
        const char* name;
        std::vector<int> queued;
    } cases[] = {{"nothing queued", {}}, {"separators only", {-1, -1, -1}}};
    for (const auto& c : cases) {
        owner.calls.clear();
        owner.state = GameState::bursting;
        // Both cases reach StartBurst with no cell to take.
        for (int entry : c.queued) View().QueueBurst(entry);
        View().StartBurst();
        View().Tick();
        EXPECT_EQ(owner.calls, std::vector<std::string>{"AfterBurst"}) << c.name;
    }
    // A click outside the board queues nothing and completes on the next step tick.
    owner.calls.clear();
    owner.state = GameState::awaitingClick;
    EXPECT_EQ(board->BurstAt(700, 300), 0);
    // Unlike StartBurst followed by a tick above, this path reports only on the second tick.
    View().Tick();
    EXPECT_TRUE(owner.calls.empty()) << "the pause after the last step";
    View().Tick();
    EXPECT_EQ(owner.calls, std::vector<std::string>{"AfterBurst"});
}

TEST_F(BoardView, BurstCentreFoldsCellsInAndIsKeptAcrossBursts) {
    ReadyBoard({});
    View().QueueBurst(-1);
    EXPECT_EQ(View().burstCentreX, -1) << "a separator leaves the centre unset";
    View().QueueBurst(0);  // (13, 13)
    // The first cell sets the centre to its own centre, 13, 13.
    EXPECT_EQ(View().burstCentreX, 13);
    EXPECT_EQ(View().burstCentreY, 13);
    View().QueueBurst(18);  // (45, 45)
    // Each later cell moves the centre halfway toward it: (13 + 45) / 2 = 29.
    EXPECT_EQ(View().burstCentreX, 29);
    EXPECT_EQ(View().burstCentreY, 29);
    View().QueueBurst(16 + 16 * BoardColumns);  // (525, 525): the last cell weighs most
    // (29 + 525) / 2 = 277, so the latest cell makes up half the result.
    EXPECT_EQ(View().burstCentreX, 277);
    EXPECT_EQ(View().burstCentreY, 277);
    View().Clear();
    View().QueueBurst(0);
    // (277 + 13) / 2 = 145.
    EXPECT_EQ(View().burstCentreX, 145) << "Clear keeps the centre";
}

TEST_F(BoardView, StartBurstShufflesOnlyBetweenSeparators) {
    ReadyBoard({});
    // The first entry is a boundary even when it is a cell; the run after the last separator
    // keeps its order.
    const std::deque<int> queued{40, 1, 2, 3, 4, 5, 6, 7, 8, -1, 20, 21, 22, 23, 24, 25, -1, 30, 31, 32};
    // A shuffle can leave a run as it was, so five rounds are run and one changed order in any of
    // them suffices.
    bool shuffledSomewhere = false;
    for (int round = 0; round < 5; ++round) {
        View().Clear();
        for (int entry : queued) View().QueueBurst(entry);
        View().StartBurst();
        const auto& q = View().burstQueue;
        ASSERT_EQ(q.size(), queued.size());
        // Index 0 and the separators at 9 and 16 keep their places; runs 1 to 8 and 10 to 15 are
        // permuted, while 17 to 19 stay in order.
        EXPECT_EQ(q[0], 40);
        EXPECT_EQ(q[9], -1);
        EXPECT_EQ(q[16], -1);
        EXPECT_TRUE(std::is_permutation(q.begin() + 1, q.begin() + 9, queued.begin() + 1));
        EXPECT_TRUE(std::is_permutation(q.begin() + 10, q.begin() + 16, queued.begin() + 10));
        EXPECT_TRUE(std::equal(q.begin() + 17, q.end(), queued.begin() + 17));
        shuffledSomewhere |= !std::equal(q.begin(), q.end(), queued.begin());
    }
    EXPECT_TRUE(shuffledSomewhere);
}

TEST_F(BoardView, HeartRisingTwoRowsGlidesThroughWithoutStoppingAndReportsOnArrival) {
    ReadyBoard({"0", "1", "2"});
    owner.state = GameState::shiftingUp;
    ABall* heart = View().heartSprites[2 * BoardColumns];
    View().heartSprites[0] = nullptr;  // pretend cells 0 and 17 have burst
    // Cell 17's heart is taken off the screen as well as out of the entries.
    screen.RemoveClip(View().heartSprites[BoardColumns], true);
    View().heartSprites[BoardColumns] = nullptr;
    // The heart at cell 34 moves up to 17 and then to 0, queued as two moves.
    View().QueueMove(2 * BoardColumns, BoardColumns);
    View().QueueMove(BoardColumns, 0);
    View().Tick();
    EXPECT_EQ(View().heartSprites[0], heart) << "the entry moves with the heart at once";
    EXPECT_EQ(View().heartSprites[2 * BoardColumns], nullptr);
    // Both moves join into one path of two points, so the heart does not stop at cell 17.
    EXPECT_EQ(heart->path.size(), 2u);

    double lastY = heart->y;
    int ticks = 0;
    while (owner.calls.empty() && ticks < 100) {
        // The screen tick moves sprites along their paths; the view tick runs the queues and
        // checks for arrival.
        screen.Tick(window.tickPeriod);
        View().Tick();
        ++ticks;
        if (owner.calls.empty()) {
            EXPECT_LT(heart->y, lastY) << "tick " << ticks << ": still gliding, never resting";
            EXPECT_EQ(heart->motion, HeartMotion::Moving);
        }
        lastY = heart->y;
    }
    EXPECT_EQ(owner.calls, std::vector<std::string>{"StartCentreShift"});
    EXPECT_EQ(heart->y, OriginY(0));
    EXPECT_EQ(heart->motion, HeartMotion::Arrived);
    // 64 / 7 is 9 in integer division.
    EXPECT_GE(ticks, 64 / 7);
}

TEST_F(BoardView, MoveStepStartsFiveMovesEverySecondTick) {
    ReadyBoard({});
    owner.state = GameState::shiftingToCentre;
    for (int k = 0; k < 12; ++k) View().QueueMove(k, k + 100);
    View().Tick();
    // Tick 1 starts five of the twelve moves.
    EXPECT_EQ(View().moveQueue.size(), 7u);
    View().Tick();
    // Tick 2 is a pause.
    EXPECT_EQ(View().moveQueue.size(), 7u);
    View().Tick();
    // Tick 3 starts five more, leaving two.
    EXPECT_EQ(View().moveQueue.size(), 2u);
    EXPECT_EQ(Sounds(ByPlace) - 37, 1) << "when 8 moves are left";
}

TEST_F(BoardView, MoveFromAnEmptyCellChangesNothing) {
    ReadyBoard({});
    ABall* target = View().heartSprites[5];
    View().heartSprites[4] = nullptr;
    // Cell 4 has no heart, so the move changes nothing, not even cell 5's entry.
    View().MoveHeart(4, 5);
    EXPECT_EQ(View().heartSprites[4], nullptr);
    EXPECT_EQ(View().heartSprites[5], target);
    EXPECT_TRUE(target->path.empty());
}

TEST_F(BoardView, WholeMovesLeaveEveryHeartOnItsCell) {
    // Two moves through burst, shift up and every centre pass, as the game drives them.
    ReadyBoard({"01010101010101010", "10101010101010101", "22222222222222222", "33333333333333333",
                "01010101010101010"});
    // Lets the owner's reports reach this board, so Play can run each burst through to the
    // collapse.
    owner.driven = board.get();
    // The same cell is clicked twice; the second time it holds whatever heart was moved into it.
    for (int cell : {2 * BoardColumns + 3, 2 * BoardColumns + 3}) {
        owner.calls.clear();
        owner.state = GameState::awaitingClick;
        // Cell 2 × 17 + 3 lies in the row of colour 2, so its group has more than one heart.
        ASSERT_GT(board->BurstAt(PixelX(cell), PixelY(cell)), 1);
        board->BurstQueued();
        Play(GameState::awaitingClick);
        ASSERT_EQ(owner.state, GameState::awaitingClick);
        // One burst report, one report per finished animation of moves, then the collapse.
        ASSERT_GE(owner.calls.size(), 3u);
        EXPECT_EQ(owner.calls.front(), "AfterBurst");
        EXPECT_EQ(owner.calls.back(), "AfterCollapse");
        // Every report between the first and the last must be a StartCentreShift.
        EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "StartCentreShift"),
                  static_cast<long>(owner.calls.size()) - 2);
        ExpectHeartsMatchCells(View(), board->Cells());
        for (const ABall* heart : View().heartSprites) {
            // No heart is left mid-move once the collapse is reported.
            EXPECT_TRUE(!heart || heart->motion != HeartMotion::Moving);
        }
    }
    // Exactly the non-empty cells have a heart shown.
    EXPECT_EQ(HeartsShown(), static_cast<int>(std::count_if(board->Cells().begin(), board->Cells().end(),
                                                            [](int v) { return v != EmptyCell; })));
}

TEST_F(BoardView, RestoredHeartsRestOnlyForColoursOfTheLevel) {
    // colours maps a slot to a colour: slot 2 gives colour 5.
    owner.colours = {3, 1, 5, 2, 0, 4};
    owner.coloursLeft = 3;
    owner.colourCount = 4;
    View().Build(true);
    // A restored heart is placed at rest on its cell, without the appear animation.
    View().PlaceRestored(20, 2);
    View().PlaceRestored(21, 4);  // a slot beyond the level's colours
    View().PlaceRestored(22, -1);
    // Slots -1, 4 and 6 each place nothing.
    View().PlaceRestored(23, 6);
    ASSERT_NE(View().heartSprites[20], nullptr);
    const ABall& heart = *View().heartSprites[20];
    EXPECT_EQ(heart.colour, 5);
    EXPECT_EQ(heart.currentFrame, View::RestFrame);
    EXPECT_EQ(heart.x, OriginX(20));
    EXPECT_EQ(heart.y, OriginY(20));
    EXPECT_EQ(heart.z, View::HeartDepth);
    EXPECT_TRUE(heart.visible);
    // A restored heart keeps the unpainted frame.
    EXPECT_EQ(heart.frames[View::RestFrame]->GetPixel(11, 11), 0x600000 + View::RestFrame) << "not painted";
    for (int cell : {21, 22, 23}) EXPECT_EQ(View().heartSprites[cell], nullptr) << cell;
    EXPECT_EQ(HeartsShown(), 1);
    // Restoring plays no place sound.
    EXPECT_EQ(Sounds(ByPlace), 0);
}

TEST_F(BoardView, HighlightSwitchesFramesOfPresentHearts) {
    ReadyBoard({"00"});
    View().heartSprites[2] = nullptr;
    // Cell 2 has no heart, so highlighting it does nothing.
    for (int cell : {0, 1, 2}) View().Highlight(cell);
    EXPECT_EQ(View().heartSprites[0]->currentFrame, View::HighlightFrame);
    EXPECT_EQ(View().heartSprites[1]->currentFrame, View::HighlightFrame);
    View().Unhighlight(0);
    // Unhighlight changes only the cell named: cell 1 stays highlighted and the missing cell 2 is
    // ignored.
    View().Unhighlight(2);
    EXPECT_EQ(View().heartSprites[0]->currentFrame, View::RestFrame);
    EXPECT_EQ(View().heartSprites[1]->currentFrame, View::HighlightFrame);
}

TEST_F(BoardView, HideHeartsDuringABurstHidesThemAndDropsThePieces) {
    ReadyBoard({"00"});
    owner.state = GameState::awaitingClick;
    board->BurstAt(PixelX(0), PixelY(0));
    board->BurstQueued();
    // One tick starts the burst, so pieces exist when the hearts are hidden.
    View().Tick();
    View().HideHearts(true);
    // Hiding removes every piece through the effects object.
    EXPECT_EQ(effects.removeAlls, 1);
    for (const ABall* heart : View().heartSprites) {
        EXPECT_TRUE(!heart || !heart->visible);
    }
    View().HideHearts(false);
    // Showing the hearts again clears the pieces a second time.
    EXPECT_EQ(effects.removeAlls, 2);
    for (const ABall* heart : View().heartSprites) {
        EXPECT_TRUE(!heart || heart->visible);
    }
}

TEST_F(BoardView, ClearAndTheBoardsEndRemoveEveryHeart) {
    ReadyBoard({});
    owner.state = GameState::shiftingUp;
    View().QueueMove(20, 3);
    // Clear drops the hearts, the queued move and its wait counter.
    View().Clear();
    EXPECT_EQ(HeartsShown(), 0);
    EXPECT_TRUE(View().heartSprites.empty());
    EXPECT_TRUE(View().moveQueue.empty());
    EXPECT_EQ(View().moveWait, 0);

    ReadyBoard({});
    // Destroying the board takes every clip off the screen, hearts included.
    board.reset();
    EXPECT_TRUE(screen.clips.empty());
}

}  // namespace
}  // namespace rubello
