// Keyboard play on the main screen (the board cursor, Space as a click) and the hovered group's
// points in the panel, in the whole program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board_view/BoardCursor.h"
#include "board_view/GroupPoints.h"
#include "board_view/ZarnikFieldVisual.h"
#include "common/Random.h"
#include "common/file_io.h"
#include "game/Zarnik.h"
#include "game/board_geometry.h"
#include "game/game_flags.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/virtual_keys.h"
#include "program_fixture.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace rubello {
namespace {

using namespace apptest;

constexpr int MoveMs = 3000;  // a move's bursts and slides are over by then
constexpr int Moves = 3;

std::string Script(uint32_t totalMs) {
    return std::string(PassIntroAndDeal) + "wait " + std::to_string(totalMs - DealtMs) + "\n";
}

int ColumnOf(int x) { return (x - BoardOriginX) / CellSize; }
int RowOf(int y) { return (y - BoardOriginY) / CellSize; }

// Brings the cursor to the cell under (x, y) with arrow keys alone: into the top-left corner
// first (the cursor stops at the edges), then across and down.
void WalkCursorTo(ScriptedRun& run, int x, int y) {
    // Up is pressed as often as Left, so this reaches the top row only while the board has no more
    // rows than columns. From the corner, the counts below equal the target cell's column and row.
    for (int i = 0; i < BoardColumns; ++i) {
        KeyPress(run, VkLeft);
        KeyPress(run, VkUp);
    }
    // Starting from cell (0, 0), the number of Right presses equals the column, for example 3 for
    // x = BoardOriginX + 3.5 * CellSize.
    for (int i = 0; i < ColumnOf(x); ++i) KeyPress(run, VkRight);
    for (int i = 0; i < RowOf(y); ++i) KeyPress(run, VkDown);
}

// The move is queued at the current headless time rather than handled inside this callback. Its
// effect is checked by a later scheduled callback.
void PointerTo(ScriptedRun& run, int x, int y) {
    run.Headless().PostAt(run.Headless().NowMs(), {.type = MessageType::MouseMove, .x = x, .y = y});
}

// The middle of the last cell (scanning back from the bottom-right) with a same-coloured
// neighbour to its left or above.
bool FindLastPair(int& x, int& y) {
    // Cells are stored row by row: index = row * BoardColumns + column, as the split below
    // assumes.
    const std::vector<int>& cells = mainScreen->game->Field()->Cells();
    // Scanning from the last index back returns the highest-index cell that has a match. Any pair
    // has one such cell: its right or lower member.
    for (int i = BoardCells - 1; i >= 0; --i) {
        const int column = i % BoardColumns, row = i / BoardColumns;
        // The column > 0 guard stops i - 1 from reaching the previous row's last cell. The row > 0
        // guard keeps i - BoardColumns from going below zero.
        const bool left = column > 0 && cells[i - 1] == cells[i];
        const bool above = row > 0 && cells[i - BoardColumns] == cells[i];
        // Negative cell values are skipped, so two equal non-colour neighbours are not taken for a
        // pair.
        if (cells[i] >= 0 && (left || above)) {
            // This is the cell's centre. ColumnOf and RowOf turn it back into the same cell, for
            // example column 3 at BoardOriginX + 3 * CellSize + CellSize / 2.
            x = BoardOriginX + column * CellSize + CellSize / 2;
            y = BoardOriginY + row * CellSize + CellSize / 2;
            return true;
        }
    }
    // False only when no two neighbouring cells share a colour, that is, the board has no pair at
    // all.
    return false;
}

// A view that is not a ZarnikFieldVisual, or a cell without a heart, gives false rather than a
// null dereference. The cell is highlighted only when its heart shows HighlightFrame.
bool Highlighted(int x, int y) {
    auto* view = dynamic_cast<ZarnikFieldVisual*>(mainScreen->game->Field()->View());
    const ABall* heart = view ? view->HeartAt(ColumnOf(x) + RowOf(y) * BoardColumns) : nullptr;
    return heart && heart->currentFrame == ZarnikFieldVisual::HighlightFrame;
}

// EXPECT rather than ASSERT, so a failed save marks the test but the rest of the callback still
// runs.
void SaveShot(ScriptedRun& run, const std::string& name) {
    EXPECT_TRUE(run.Headless().SaveFramePng(PictureFolder() + "/" + name + ".png"));
}

// The same three moves are played twice: keys == 0 clicks each pair, keys == 1 walks the cursor
// there and presses Space. The snapshots and saved game files must match byte for byte.
TEST(KeyboardPlay, MovesMadeWithKeysEqualClicksOnTheSameCells) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    GameSnapshot after[2];
    std::vector<uint8_t> gameFile[2];
    for (int keys = 0; keys < 2; ++keys) {
        // Each run gets a fresh home folder, so the second run deals a new board instead of
        // resuming the first run's saved game.
        TempFolder home;
        ProgramRun program(home);
        // Both runs deal the same board and draw the same numbers for the effects.
        Random::Seed(1);
        // Moves start MoveMs apart, at DealtMs, DealtMs + 3000 and DealtMs + 6000, each after the
        // last one's effects end.
        for (int m = 0; m < Moves; ++m) {
            program.At(DealtMs + m * MoveMs, [keys](ScriptedRun& run) {
                int x = 0, y = 0;
                // An ASSERT here returns only from this lambda, so later scheduled callbacks still
                // run and report their own failures.
                ASSERT_TRUE(FindPair(run, x, y));
                if (keys) {
                    WalkCursorTo(run, x, y);
                    KeyPress(run, VkSpace);
                } else {
                    ClickAt(run, x, y);
                }
            });
        }
        // This runs at the script's last instant, DealtMs + 9000, while the program is still up,
        // so the game file is read before shutdown.
        program.At(DealtMs + Moves * MoveMs, [&, keys](ScriptedRun&) {
            after[keys] = Snapshot();
            ReadWholeFile(home.File("ZarnikSquares_curr.dat"), gameFile[keys], SIZE_MAX);
        });
        ASSERT_TRUE(program.Run(Script(DealtMs + Moves * MoveMs))) << program.error;
    }
    // A positive score shows the moves really burst groups, so the equalities below are not
    // between two untouched boards.
    EXPECT_GT(after[0].score, 0);
    EXPECT_EQ(after[1], after[0]);
    EXPECT_FALSE(gameFile[0].empty());
    EXPECT_EQ(gameFile[1], gameFile[0]) << "the game file records the same clicks";
}

// The cursor goes to the pair FindPair picks and the pointer to the last pair FindLastPair finds.
// Whichever was used last must own the only highlight.
TEST(KeyboardPlay, TheCursorAndThePointerShareTheHighlightWhicheverWasUsedLast) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    Random::Seed(1);
    int keyX = 0, keyY = 0, pointerX = 0, pointerY = 0;
    program.At(DealtMs, [&](ScriptedRun& run) {
        ASSERT_TRUE(FindPair(run, keyX, keyY));
        ASSERT_TRUE(FindLastPair(pointerX, pointerY));
        WalkCursorTo(run, keyX, keyY);
    });
    // One hundred ms after the walk, the cursor must sit on the target cell with its frame shown.
    program.At(DealtMs + 100, [&](ScriptedRun& run) {
        const BoardCursor& cursor = *mainScreen->cursor;
        EXPECT_EQ(cursor.Column(), ColumnOf(keyX));
        EXPECT_EQ(cursor.Row(), RowOf(keyY));
        ASSERT_NE(cursor.Frame(), nullptr);
        EXPECT_TRUE(cursor.Frame()->visible);
        // keyX is the cell's centre, so the frame's left edge is BoardOriginX + column * CellSize,
        // exactly the cell's corner.
        EXPECT_EQ(cursor.Frame()->x, keyX - CellSize / 2);
        EXPECT_EQ(cursor.Frame()->y, keyY - CellSize / 2);
        EXPECT_TRUE(Highlighted(keyX, keyY));
        EXPECT_FALSE(Highlighted(pointerX, pointerY));
        SaveShot(run, "keyboard_cursor");
        // The pointer moves here, and its effect is checked at DealtMs + 200.
        PointerTo(run, pointerX, pointerY);
    });
    GameSnapshot before;
    program.At(DealtMs + 200, [&](ScriptedRun& run) {
        // Using the pointer hides the cursor frame.
        EXPECT_FALSE(mainScreen->cursor->Frame()->visible);
        EXPECT_TRUE(Highlighted(pointerX, pointerY));
        EXPECT_FALSE(Highlighted(keyX, keyY));
        // The snapshot is taken before Space, so the next callback can show Space changed nothing
        // on the board.
        before = Snapshot();
        KeyPress(run, VkSpace);
    });
    program.At(DealtMs + 250, [&](ScriptedRun& run) {
        EXPECT_TRUE(mainScreen->cursor->Frame()->visible) << "Space brings the hidden cursor back";
        EXPECT_TRUE(Highlighted(keyX, keyY));
        EXPECT_EQ(Snapshot(), before) << "and bursts nothing the player has not seen marked";
        // The cursor stops at the board's edges.
        for (int i = 0; i < BoardColumns + 3; ++i) {
            KeyPress(run, VkRight);
            KeyPress(run, VkDown);
        }
    });
    program.At(DealtMs + 300, [&](ScriptedRun&) {
        const BoardCursor& cursor = *mainScreen->cursor;
        EXPECT_EQ(cursor.Column(), BoardColumns - 1);
        EXPECT_EQ(cursor.Row(), BoardRows - 1);
        EXPECT_TRUE(cursor.Frame()->visible);
    });
    // The script runs to DealtMs + 400, past the last callback at DealtMs + 300.
    ASSERT_TRUE(program.Run(Script(DealtMs + 400))) << program.error;
}

// This counts non-empty cells. The panel test compares the counts before and after a move, relying
// on burst cells not being refilled within the move.
int Hearts() {
    int hearts = 0;
    for (int cell : mainScreen->game->Field()->Cells()) hearts += cell != EmptyCell;
    return hearts;
}

// Reads "+N S" back into the points and the size.
void ParsePoints(const std::string& text, int& points, int& size) {
    // The outputs are set to -1 first, so when an ASSERT below returns early the caller's later
    // checks see -1 rather than stale values.
    points = size = -1;
    ASSERT_FALSE(text.empty());
    ASSERT_EQ(text[0], '+');
    const size_t space = text.find(' ');
    ASSERT_NE(space, std::string::npos);
    // This takes the digits between '+' and the space. For "+30 2" it gives points 30, and the
    // next line gives size 2.
    points = std::stoi(text.substr(1, space - 1));
    size = std::stoi(text.substr(space + 1));
}

TEST(KeyboardPlay, ThePanelShowsWhatTheHoveredGroupWouldGiveAndNothingElsewhere) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    Random::Seed(1);
    // Each array holds one entry per move, filled by the callbacks and checked after Run returns.
    int shownPoints[Moves] = {}, shownSize[Moves] = {};
    int scoreBefore[Moves] = {}, scoreAfter[Moves] = {}, heartsBefore[Moves] = {}, heartsAfter[Moves] = {};
    for (int m = 0; m < Moves; ++m) {
        const uint32_t start = DealtMs + m * MoveMs;
        // Only arrow keys are used, so the panel's text comes from the cursor's hovered group.
        program.At(start, [](ScriptedRun& run) {
            int x = 0, y = 0;
            ASSERT_TRUE(FindPair(run, x, y));
            WalkCursorTo(run, x, y);
        });
        // The panel is read 100 ms after the walk, together with the score and heart count, just
        // before Space plays the move.
        program.At(start + 100, [&, m](ScriptedRun& run) {
            ParsePoints(mainScreen->groupPoints->Text(), shownPoints[m], shownSize[m]);
            scoreBefore[m] = mainScreen->game->Score();
            heartsBefore[m] = Hearts();
            if (m == 0) SaveShot(run, "group_points");
            KeyPress(run, VkSpace);
        });
        // This is checked 100 ms into the move, while bursts and slides still play.
        program.At(start + 200, [](ScriptedRun&) {
            EXPECT_EQ(mainScreen->groupPoints->Text(), "") << "nothing while the move plays";
        });
        // This is 100 ms before the next move starts, after this move's effects have ended.
        program.At(start + MoveMs - 100, [&, m](ScriptedRun&) {
            scoreAfter[m] = mainScreen->game->Score();
            heartsAfter[m] = Hearts();
        });
    }
    const uint32_t end = DealtMs + Moves * MoveMs;
    // x = 700 is off the board, so no group is hovered.
    program.At(end, [](ScriptedRun& run) { PointerTo(run, 700, 300); });
    program.At(end + 100, [](ScriptedRun&) {
        EXPECT_EQ(mainScreen->groupPoints->Text(), "") << "the pointer beside the board";
        mainScreen->StartDemo(false);
    });
    // Two seconds into the demo: it must still be running, the panel must be empty, and the cursor
    // must be hidden.
    program.At(end + 2000, [](ScriptedRun&) {
        ASSERT_TRUE(demoRunning) << "the demo only ends by a key or click";
        EXPECT_EQ(mainScreen->groupPoints->Text(), "");
        EXPECT_FALSE(mainScreen->cursor->Frame()->visible);
    });
    ASSERT_TRUE(program.Run(Script(end + 2100))) << program.error;
    for (int m = 0; m < Moves; ++m) {
        SCOPED_TRACE("move " + std::to_string(m + 1));
        // Hearts lost must equal the shown group size.
        EXPECT_EQ(heartsBefore[m] - heartsAfter[m], shownSize[m]);
        // A group of n gives 5 * n * (n + 1) points, for example 30 for a pair and 60 for three.
        EXPECT_EQ(shownPoints[m], 5 * shownSize[m] * (shownSize[m] + 1)) << "no colour is cleared this early";
        // The score gained must equal what the panel promised.
        EXPECT_EQ(scoreAfter[m] - scoreBefore[m], shownPoints[m]);
    }
}

}  // namespace
}  // namespace rubello
