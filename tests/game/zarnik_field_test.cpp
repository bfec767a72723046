// The square board: hit testing, group search, bursting, collapse, game over and hover.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/board_fakes.h"

using namespace rubello;
using namespace rubello::testing;

namespace {

// Rows need not be full, because results are compared against Padded(...) versions of the short
// pictures.
std::vector<std::string> Strings(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
}

std::vector<std::string> Repeat(const std::string& text, int count) {
    return std::vector<std::string>(count, text);
}

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A small deterministic generator for test boards, independent of the program's sequence.
struct TestRng {
    // s is the whole state, and the seed is its starting value.
    uint32_t s;
    int Below(int n) {
        s = s * 1103515245u + 12345u;
        // Only bits 16 and up are used, because the low bits of this kind of step repeat with
        // short periods.
        return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
    }
};

// The non-empty values of one column, top to bottom.
std::string ColumnContent(const std::vector<std::string>& picture, int column) {
    // '.' marks an empty cell, and the result reads the column from row 0 downwards.
    std::string content;
    for (const auto& row : picture) {
        if (row[column] != '.') content += row[column];
    }
    return content;
}

}  // namespace

// Cells are 32 pixels square starting at pixel 13, so column c spans pixels 13 + 32c to 44 + 32c.
TEST(ZarnikFieldGeometry, HitTestIsStrictAndCellsMapToPixels) {
    FakeOwner owner;
    TestBoard board(owner);
    struct Case {
        int x, y;
        bool inside;
    } hits[] = {{13, 100, false}, {14, 100, true}, {555, 100, true}, {556, 100, false},
                {100, 13, false}, {100, 14, true}, {100, 555, true}, {100, 556, false}};
    // The test is strict: pixel 13 is cell 0's origin yet lies off the board, and so does pixel
    // 556.
    for (const auto& c : hits) EXPECT_EQ(board.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;

    struct Cell {
        int x, y, index;
    } cellsAt[] = {{14, 14, 0}, {44, 14, 0}, {45, 14, 1}, {14, 45, 17}, {300, 300, 144}, {555, 555, 288}};
    for (const auto& c : cellsAt) EXPECT_EQ(board.CellAt(c.x, c.y), c.index) << c.x << "," << c.y;

    struct Origin {
        int index, x, y;
    } origins[] = {{0, 13, 13}, {1, 45, 13}, {17, 13, 45}, {288, 525, 525}};
    // Cell 288 is row 16, column 16, whose origin is 13 + 16 × 32 = 525.
    for (const auto& o : origins) {
        int x = 0, y = 0;
        board.CellOrigin(o.index, x, y);
        EXPECT_EQ(x, o.x) << o.index;
        EXPECT_EQ(y, o.y) << o.index;
    }
}

TEST(ZarnikFieldGroups, GroupSizeFollowsOrthogonalSameColouredCells) {
    // Column 8 of every row plus all of row 8 form a plus of 17 + 17 − 1 = 33 cells that touches
    // each edge.
    std::vector<std::string> cross(BoardRows, "........3........");
    cross[8] = std::string(BoardColumns, '3');
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        int index;
        int size;
    } cases[] = {
        {"lone heart, diagonal twin", Strings({"10", "01"}), 0, 1},
        {"pair", Strings({"11"}), 1, 2},
        {"U shape reached around the gap", Strings({"1.1", "1.1", "111"}), 2, 7},
        {"cross touching all four edges", cross, 8, 33},
        {"whole board of one colour", Repeat(std::string(BoardColumns, '2'), BoardRows), 144, 289},
        {"empty cell", Strings({"1.1"}), 1, 0},
        {"index before the board", Strings({"11"}), -1, 0},
        {"index after the board", Repeat(std::string(BoardColumns, '2'), BoardRows), 289, 0},
    };
    // Diagonal neighbours never join a group. In "1.1", "1.1", "111", cell 2 reaches the left
    // column only through the bottom row, giving 7 hearts. Indices -1 and 289 fall outside 0..288
    // and give 0.
    for (const auto& c : cases) {
        FakeOwner owner;
        TestBoard board(owner);
        board.Load(c.picture);
        auto before = board.Picture();
        EXPECT_EQ(board.GroupSize(c.index), c.size) << c.what;
        // Counting a group must leave every cell exactly as it found it.
        EXPECT_EQ(board.Picture(), before) << c.what << ": marks left behind";
    }
}

TEST(ZarnikFieldGroups, GroupSizeAtIsZeroOffTheBoard) {
    FakeOwner owner;
    TestBoard board(owner);
    board.Load(Repeat(std::string(BoardColumns, '2'), BoardRows));
    // Pixel 13 is on the board's edge, so the point (13, 14) is off the board.
    EXPECT_EQ(board.GroupSizeAt(14, 14), 289);
    EXPECT_EQ(board.GroupSizeAt(13, 14), 0);
    EXPECT_EQ(board.GroupSizeAt(556, 300), 0);
}

TEST(ZarnikFieldBurst, HeadlessBurstRemovesExactlyTheGroup) {
    // The 3s at cells 3, 19, 20, 35, 36 and 37 join into one group of six, and cell 18 is the
    // empty one.
    const auto start = Strings({"1123", "1.33", "2333"});
    struct Case {
        const char* what;
        int x, y;
        bool accept;
        int removed;
        std::vector<std::string> after;
        GameState state;
    } cases[] = {
        {"group of six", PixelX(3), PixelY(3), true, 6, Strings({"112.", "1...", "2..."}),
         GameState::bursting},
        {"lone heart (the game, not the board, asks for two)", PixelX(2), PixelY(2), true, 1,
         Strings({"11.3", "1.33", "2333"}), GameState::bursting},
        {"empty cell", PixelX(18), PixelY(18), true, 0, start, GameState::awaitingClick},
        {"outside the board", 13, 13, true, 0, start, GameState::bursting},
        {"owner refuses the burst", PixelX(3), PixelY(3), false, 0, start, GameState::bursting},
    };
    // Every case reports AfterBurst exactly once. The off-board and refused cases still turn the
    // owner's state to bursting, while the empty cell leaves it at awaitingClick. The lone heart
    // is burst as well.
    for (const auto& c : cases) {
        FakeOwner owner;
        owner.state = GameState::awaitingClick;
        owner.acceptBursts = c.accept;
        TestBoard board(owner);
        board.Load(start);
        EXPECT_EQ(board.BurstAt(c.x, c.y), c.removed) << c.what;
        // Burst cells are emptied in place, and closing the gaps is left to ShiftUp and
        // ShiftToCentre.
        EXPECT_EQ(board.Picture(), Padded(c.after)) << c.what;
        EXPECT_EQ(owner.state, c.state) << c.what;
        // Without a view the burst is over at once.
        EXPECT_EQ(owner.calls, Strings({"AfterBurst"})) << c.what;
    }
}

TEST(ZarnikFieldBurst, ViewReceivesTheGroupBandByBand) {
    FakeOwner owner;
    TestBoard board(owner, true);
    board.Load(Strings({"112", "12."}));
    // Cells 0, 1 and 17 hold 1s, so the click on cell 17 takes all three while the 2s at cells 2
    // and 18 stay.
    EXPECT_EQ(board.BurstAt(PixelX(17), PixelY(17)), 3);

    // A separator before the group, after cell 0, after every multiple of 17 and at the end.
    auto expected = Strings(
        {"QueueBurst -1", "QueueBurst 0", "QueueBurst -1", "QueueBurst 1", "QueueBurst 17", "QueueBurst -1"});
    // The 15 repeated separators stand for the multiples 34 through 272, which hold no group cell.
    // Together with the one before the group, those after 0 and 17, and the last one, that makes
    // 19.
    expected = Concat(expected, Repeat("QueueBurst -1", 15));
    expected = Concat(expected, Strings({"QueueBurst -1", "StartBurst"}));
    EXPECT_EQ(board.fakeView().requests, expected);
    // With a view, the owner hears nothing until the view reports the burst as done.
    EXPECT_TRUE(owner.calls.empty());

    board.NotifyBurstDone();
    EXPECT_EQ(owner.calls, Strings({"AfterBurst"}));
}

TEST(ZarnikFieldCollapse, ShiftUpMovesOneRowAtATimeLowestIndexFirst) {
    FakeOwner owner;
    TestBoard board(owner, true);
    std::vector<std::string> picture(BoardRows, "");
    // Column 4 holds a 1 at row 5 and a 2 at row 9, with gaps above each.
    picture[5] = "....1";
    picture[9] = "....2";
    board.Load(picture);
    board.ShiftUp();

    std::vector<std::string> expected;
    auto move = [&](int row) {
        expected.push_back("QueueMove " + std::to_string(4 + row * 17) + " " +
                           std::to_string(4 + (row - 1) * 17));
    };
    // Each heart climbs one row per request, from index 4 + 17·row to the row above. The 1 goes
    // first, from row 5 up to row 0, and then the 2 goes from row 9 up to row 1.
    for (int row = 5; row >= 1; --row) move(row);
    for (int row = 9; row >= 2; --row) move(row);
    EXPECT_EQ(board.fakeView().requests, expected);
    EXPECT_EQ(board.Picture(), Padded(Strings({"....1", "....2"})));
    // With a view the shift ends when the view says so.
    EXPECT_TRUE(owner.calls.empty());
    board.NotifyShiftDone();
    EXPECT_EQ(owner.calls, Strings({"StartCentreShift"}));
}

TEST(ZarnikFieldCollapse, HeadlessShiftUpPacksEveryColumnInOrder) {
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        FakeOwner owner;
        TestBoard board(owner);
        TestRng rng{seed};
        std::vector<std::string> picture(BoardRows, std::string(BoardColumns, '.'));
        for (auto& row : picture) {
            // About two cells in five are left empty (Below(5) < 2), and the rest take colours 0
            // to 5.
            for (char& cell : row) cell = rng.Below(5) < 2 ? '.' : static_cast<char>('0' + rng.Below(6));
        }
        board.Load(picture);
        // A pointer resting on cell 0 before the shift must not keep its hover afterwards.
        board.HighlightAt(PixelX(0), PixelY(0), true);
        board.ShiftUp();

        auto after = board.Picture();
        // Each column's hearts must stand from row 0 downwards in their old top-to-bottom order,
        // with only empty cells below them.
        for (int column = 0; column < BoardColumns; ++column) {
            std::string content = ColumnContent(picture, column);
            for (int row = 0; row < BoardRows; ++row) {
                char expected = row < static_cast<int>(content.size()) ? content[row] : '.';
                ASSERT_EQ(after[row][column], expected)
                    << "seed " << seed << " column " << column << " row " << row;
            }
        }
        // Without a view, the shift reports StartCentreShift at once, where a view would wait for
        // NotifyShiftDone.
        EXPECT_EQ(owner.calls, Strings({"StartCentreShift"}));
        EXPECT_EQ(board.HoverCell(), NoHover) << "the group under a resting pointer lights again";
    }
}

TEST(ZarnikFieldCollapse, OuterColumnsMeetInTheMiddleOnePositionPerPass) {
    FakeOwner owner;
    TestBoard board(owner, true);
    // Only columns 0 and 16 hold hearts, of heights 2 and 3.
    board.Load(Strings({"1...............2", "1...............2", "................2"}));

    board.ShiftToCentre();
    // Every row of a moved column is queued, empty cells too; the right half moves first.
    std::vector<std::string> expected;
    // Column 16 moves to column 15 for all 17 rows, and then column 0 moves to column 1, even for
    // rows that are empty.
    for (int row = 0; row < BoardRows; ++row) {
        expected.push_back("QueueMove " + std::to_string(16 + row * 17) + " " +
                           std::to_string(15 + row * 17));
    }
    for (int row = 0; row < BoardRows; ++row) {
        expected.push_back("QueueMove " + std::to_string(row * 17) + " " + std::to_string(1 + row * 17));
    }
    EXPECT_EQ(board.fakeView().requests, expected);

    int passes = 1;
    // Column 16 needs eight steps to reach column 8 and column 0 needs seven to reach column 7,
    // and AfterCollapse comes on the ninth pass.
    while (owner.calls.empty() && passes < 20) {
        board.ShiftToCentre();
        ++passes;
    }
    EXPECT_EQ(passes, 9);
    EXPECT_EQ(owner.calls, Strings({"AfterCollapse"}));
    // The two blocks meet at columns 7 and 8 with their hearts unchanged.
    EXPECT_EQ(board.Picture(), Padded(Strings({".......12", ".......12", "........2"})));
}

TEST(ZarnikFieldCollapse, HeadlessPassesReportThroughTheOwnerOneAtATime) {
    const auto start = Strings({"1...............2", "1...............2", "................2"});
    auto afterPasses = [](int passes) {
        // Every pass but the last reports StartCentreShift, and the last one reports
        // AfterCollapse.
        std::vector<std::string> calls(passes - 1, "StartCentreShift");
        calls.push_back("AfterCollapse");
        return calls;
    };

    // An owner that does not run the next pass: every call is exactly one pass.
    FakeOwner owner;
    TestBoard board(owner);
    board.Load(start);
    board.ShiftToCentre();
    EXPECT_EQ(board.Picture(), Padded(Strings({".1.............2", ".1.............2", "...............2"})));
    EXPECT_EQ(owner.calls, Strings({"StartCentreShift"}));
    int passes = 1;
    // Each call is one pass, and the loop stops when the owner hears AfterCollapse.
    while (owner.calls.back() != "AfterCollapse" && passes < 20) {
        board.ShiftToCentre();
        ++passes;
    }
    EXPECT_EQ(passes, 9);
    EXPECT_EQ(owner.calls, afterPasses(9));
    EXPECT_EQ(board.Picture(), Padded(Strings({".......12", ".......12", "........2"})));

    // An owner that runs the next pass from StartCentreShift, as the game does.
    FakeOwner game;
    TestBoard driven(game);
    // The owner starts the next pass from inside StartCentreShift, so one call carries the whole
    // collapse and clears the hover that was set before it.
    game.driven = &driven;
    driven.Load(start);
    driven.HighlightAt(PixelX(0), PixelY(0), true);
    driven.ShiftToCentre();
    EXPECT_EQ(game.calls, afterPasses(9));
    EXPECT_EQ(driven.Picture(), Padded(Strings({".......12", ".......12", "........2"})));
    EXPECT_EQ(driven.HoverCell(), NoHover);
}

TEST(ZarnikFieldCollapse, EmptyCentreColumnIsFilledFromTheRight) {
    FakeOwner owner;
    TestBoard board(owner);
    // Column 8 is empty between the 1s in column 7 and the right-hand block starting at column 9.
    board.Load(Strings({".......1.2", ".......1.2", ".........3"}));
    board.ShiftToCentre();
    // One pass moves column 9 into the gap at column 8, shifts column 10 to column 9, and leaves
    // column 7 where it is.
    EXPECT_EQ(board.Picture(), Padded(Strings({".......12", ".......12", "........3"})));
    EXPECT_EQ(owner.calls, Strings({"StartCentreShift"}));
}

TEST(ZarnikFieldCollapse, HeadlessCentreShiftLeavesOneBlockAroundTheCentre) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        FakeOwner owner;
        TestBoard board(owner);
        owner.driven = &board;
        TestRng rng{seed};
        std::vector<std::string> picture(BoardRows, std::string(BoardColumns, '.'));
        std::vector<std::string> columns;
        for (int column = 0; column < BoardColumns; ++column) {
            // About a third of the columns get hearts, each a run of 1 to 17 from row 0, so every
            // column is already packed as ShiftUp would leave it.
            if (rng.Below(3) != 0) continue;
            int height = 1 + rng.Below(BoardRows);
            for (int row = 0; row < height; ++row)
                picture[row][column] = static_cast<char>('0' + rng.Below(6));
            columns.push_back(ColumnContent(picture, column));
        }
        board.Load(picture);
        board.ShiftToCentre();

        auto after = board.Picture();
        std::vector<int> occupied;
        std::vector<std::string> contents;
        for (int column = 0; column < BoardColumns; ++column) {
            // A packed column is occupied exactly when its row 0 is filled.
            if (after[0][column] == '.') continue;
            occupied.push_back(column);
            contents.push_back(ColumnContent(after, column));
        }
        // Column contents must come through unchanged and in their old left-to-right order.
        EXPECT_EQ(contents, columns) << "seed " << seed;
        // A seed that fills no column leaves nothing more to check.
        if (occupied.empty()) continue;
        // Occupied columns must form one block without gaps, and the block must cover
        // CentreColumn.
        EXPECT_EQ(occupied.back() - occupied.front() + 1, static_cast<int>(occupied.size()))
            << "seed " << seed;
        EXPECT_LE(occupied.front(), CentreColumn) << "seed " << seed;
        EXPECT_GE(occupied.back(), CentreColumn) << "seed " << seed;
        // AfterCollapse comes exactly once, and it is the last call.
        EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "AfterCollapse"), 1) << "seed " << seed;
        EXPECT_EQ(owner.calls.back(), "AfterCollapse") << "seed " << seed;
    }
}

TEST(ZarnikFieldMove, HeadlessMoveRunsEveryPhaseInsideBurstAt) {
    FakeOwner owner;
    TestBoard board(owner);
    owner.driven = &board;
    owner.state = GameState::awaitingClick;
    // The 3s at cells 8, 24, 25 and 42 form the group of four.
    board.Load(Strings({"......12321", "......13321", "......12321"}));

    EXPECT_EQ(board.BurstAt(PixelX(8), PixelY(8)), 4);
    EXPECT_EQ(owner.calls, Strings({"AfterBurst", "StartCentreShift", "StartCentreShift", "AfterCollapse"}));
    // Column 7 packs its two 2s to the top, column 8 is left empty, and columns 9 and 10 move one
    // place left to close the gap.
    EXPECT_EQ(board.Picture(), Padded(Strings({"......1221", "......1221", "......1.21"})));
    // After the whole move, the owner's state is awaitingClick again.
    EXPECT_EQ(owner.state, GameState::awaitingClick);
}

TEST(ZarnikFieldGameOver, EmptyOrIsolatedBoardsEndTheGame) {
    std::vector<std::string> checkerboard(BoardRows, std::string(BoardColumns, '0'));
    // With 17 columns, alternating by index already flips each row: cell 17 gets 1 under cell 0's
    // 0.
    for (int i = 0; i < BoardCells; ++i) checkerboard[i / BoardColumns][i % BoardColumns] = "01"[i % 2];
    // The only group left stands at the very end of the walk.
    auto lastPair = checkerboard;
    // Row 16 ends in three 2s at cells 286 to 288, the only group on the board.
    lastPair[16] = "23232323232323222";
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        bool over;
        int coloursLeft;
    } cases[] = {
        {"empty board", {}, true, 0},
        {"isolated hearts", checkerboard, true, 4},
        {"one group left in the last cells", lastPair, false, 4},
    };
    // Only the empty board changes the owner's colour count, setting it to 0. The other boards
    // keep the 4 set below, and no board is altered by the check.
    for (const auto& c : cases) {
        FakeOwner owner;
        owner.coloursLeft = 4;
        TestBoard board(owner);
        board.Load(c.picture);
        EXPECT_EQ(board.IsGameOver(), c.over) << c.what;
        EXPECT_EQ(owner.coloursLeft, c.coloursLeft) << c.what;
        EXPECT_EQ(board.Picture(), Padded(c.picture)) << c.what;
    }
}

TEST(ZarnikFieldColours, DistinctColoursInCellOrder) {
    FakeOwner owner;
    TestBoard board(owner);
    // Cells 0, 2, 17, 18 and 34 hold 3, 1, 1, 3 and 5.
    board.Load(Strings({"3.1", "13.", "5"}));
    std::vector<int> ids{9};
    int occupied = -1;
    // ids is refilled, dropping the old 9, with each colour listed at its first appearance.
    // occupied counts the five filled cells.
    EXPECT_EQ(board.DistinctColours(ids, occupied), 3);
    EXPECT_EQ(ids, (std::vector<int>{3, 1, 5}));
    EXPECT_EQ(occupied, 5);
}

TEST(ZarnikFieldHover, HighlightFollowsTheGroupUnderThePointer) {
    FakeOwner owner;
    TestBoard board(owner, true);
    // The 1s at cells 0, 1 and 17 form one group, and the 2s at cells 3 and 20 form another.
    board.Load(Strings({"11.2", "1..2"}));
    auto& requests = board.fakeView().requests;
    auto step = [&](int x, int y, bool enough) {
        requests.clear();
        board.HighlightAt(x, y, enough);
        return requests;
    };
    const auto lightGroup = Strings({"Highlight 0", "Highlight 1", "Highlight 17"});
    const auto dimGroup = Strings({"Unhighlight 0", "Unhighlight 1", "Unhighlight 17"});

    EXPECT_EQ(step(PixelX(0), PixelY(0), true), lightGroup);
    EXPECT_TRUE(step(PixelX(0), PixelY(0), true).empty()) << "same point";
    EXPECT_TRUE(step(PixelX(0) + 1, PixelY(0), true).empty()) << "same cell";
    // Moving to another cell of the lit group dims the group and lights it again.
    EXPECT_EQ(step(PixelX(1), PixelY(1), true), Concat(dimGroup, lightGroup)) << "other cell of the group";
    EXPECT_EQ(step(PixelX(3), PixelY(3), false), dimGroup) << "a group too small is not lit";
    // The group is remembered even though it is not lit, so moving to an empty cell still sends
    // Unhighlight for cells 3 and 20.
    EXPECT_EQ(board.Highlighted(), (std::vector<int>{3, 20})) << "but remembered";
    EXPECT_EQ(step(PixelX(2), PixelY(2), true), Strings({"Unhighlight 3", "Unhighlight 20"})) << "empty cell";
    EXPECT_EQ(step(PixelX(0), PixelY(0), true), lightGroup);
    EXPECT_EQ(step(600, 100, true), dimGroup) << "leaving the board";
    EXPECT_EQ(board.HoverCell(), NoHover);

    // After NotifyShiftDone the remembered hover is gone, so the same point dims and lights the
    // group again.
    EXPECT_EQ(step(PixelX(0) + 2, PixelY(0), true), lightGroup);
    board.NotifyShiftDone();
    EXPECT_EQ(step(PixelX(0) + 2, PixelY(0), true), Concat(dimGroup, lightGroup))
        << "after a move, lit again";
    EXPECT_EQ(board.Picture(), Padded(Strings({"11.2", "1..2"})));
}

TEST(ZarnikFieldFill, HeadlessFillUsesTheDrawsAsColourPositions) {
    FakeOwner owner;
    // Draws pick a position in the colour list. Draws 9 and -3 fall outside 0..3 and become
    // position 0, which is colour 5. Cell 6, with draw 2, gets colours[2] = 3.
    owner.colours = {5, 4, 3, 2, 1, 0};
    owner.coloursLeft = 4;
    owner.draws = {9, -3};
    for (int i = 2; i < BoardCells; ++i) owner.draws.push_back(i % 4);
    TestBoard board(owner);
    board.HighlightAt(PixelX(0), PixelY(0), true);
    ASSERT_TRUE(board.NewBoard(false));

    ASSERT_EQ(board.Cells().size(), static_cast<size_t>(BoardCells));
    // A draw outside the colour list counts as position 0.
    EXPECT_EQ(board.Cells()[0], 5);
    EXPECT_EQ(board.Cells()[1], 5);
    for (int i = 2; i < BoardCells; ++i) ASSERT_EQ(board.Cells()[i], owner.colours[i % 4]) << i;
    // Each of the 289 draws asks for a value below the 4 colours left.
    EXPECT_EQ(owner.drawRanges, std::vector<int>(BoardCells, 4));
    EXPECT_EQ(owner.state, GameState::awaitingClick);
    // Without a view, the board saves before telling the owner that it is ready.
    EXPECT_EQ(owner.calls, Strings({"SaveState", "AfterBoardReady"}));
    EXPECT_EQ(board.HoverCell(), NoHover);
}

TEST(ZarnikFieldFill, ViewLetsTheHeartsAppearAndReportsReadiness) {
    FakeOwner owner;
    TestBoard board(owner, true);
    ASSERT_TRUE(board.NewBoard(false));
    // A fresh deal sends Build 0, then one QueueAppear per cell, then a start. The owner stays in
    // filling until the view reports back.
    std::vector<std::string> expected{"Build 0"};
    for (int i = 0; i < BoardCells; ++i) expected.push_back("QueueAppear " + std::to_string(i));
    expected.push_back("StartAppear");
    EXPECT_EQ(board.fakeView().requests, expected);
    EXPECT_EQ(owner.state, GameState::filling);
    EXPECT_TRUE(owner.calls.empty());

    board.NotifyBoardReady();
    EXPECT_EQ(owner.state, GameState::awaitingClick);
    EXPECT_EQ(owner.calls, Strings({"SaveState", "AfterBoardReady"}));

    board.fakeView().requests.clear();
    // Restoring builds the view with Build 1 only and leaves every cell empty. drawRanges stays at
    // the 289 entries from the first deal.
    ASSERT_TRUE(board.NewBoard(true));
    EXPECT_EQ(board.fakeView().requests, Strings({"Build 1"}));
    EXPECT_EQ(board.Cells(), std::vector<int>(BoardCells, EmptyCell));
    EXPECT_EQ(owner.drawRanges.size(), static_cast<size_t>(BoardCells)) << "restoring draws nothing";
}

TEST(ZarnikFieldLifecycle, BoardWithoutCellsAnswersSafely) {
    FakeOwner owner;
    TestBoard board(owner, true);
    ASSERT_TRUE(board.NewBoard(false));
    // Clear empties the cells and also tells the view.
    board.Clear();
    EXPECT_EQ(board.fakeView().requests.back(), "Clear");
    EXPECT_TRUE(board.Cells().empty());

    EXPECT_EQ(board.GroupSize(0), 0);
    EXPECT_EQ(board.GroupSizeAt(PixelX(0), PixelY(0)), 0);
    board.HighlightAt(PixelX(0), PixelY(0), true);
    owner.state = GameState::awaitingClick;
    // With no cells, a burst removes nothing, leaves the state as it was and reports nothing. A
    // click beside a filled board, by contrast, still reports AfterBurst.
    EXPECT_EQ(board.BurstAt(PixelX(0), PixelY(0)), 0);
    EXPECT_EQ(owner.state, GameState::awaitingClick);
    board.ShiftUp();
    board.ShiftToCentre();
    EXPECT_TRUE(board.IsGameOver());
    // ShiftUp reports nothing here, ShiftToCentre goes straight to AfterCollapse, and IsGameOver
    // counts a board without cells as over.
    EXPECT_EQ(owner.calls, Strings({"AfterCollapse"}));
    EXPECT_TRUE(board.Cells().empty());
}
