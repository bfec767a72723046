// The board's part of the saved game: colour positions per cell under "<prefix>.Field".
#include <gtest/gtest.h>

#include "game/board_fakes.h"
#include "persistence/OConfig.h"

using namespace rubello;
using namespace rubello::testing;

namespace {

// The key under which the board saves its cells; the tests read and write this list directly to
// check what SaveCells stores and what LoadCells accepts.
const std::string FieldKey = "ZarnikSquares.Field";

std::vector<std::string> Strings(std::initializer_list<const char*> items) {
    return std::vector<std::string>(items.begin(), items.end());
}

}  // namespace

TEST(ZarnikFieldSave, StoresColourPositionsAndRestoresTheBoard) {
    FakeOwner owner;
    // The owner's colour order: a cell is stored as the position of its colour id in this list, so
    // colour 3 is stored as 0 and colour 5 as 1.
    owner.colours = {3, 5, 0, 1, 2, 4};
    TestBoard board(owner);
    std::vector<std::string> picture;
    for (int row = 0; row < BoardRows; ++row) {
        std::string line;
        for (int column = 0; column < BoardColumns; ++column) line += "35.0124"[(row * 7 + column * 3) % 7];
        picture.push_back(line);
    }
    // Row 0 gets a known start of colour 3, colour 5 and then an empty cell, which the three
    // checks below read back.
    picture[0] = "35.012435.0124350";
    board.Load(picture);
    OConfig config;
    board.SaveCells(config);

    std::vector<int> stored = config.GetIntArray(FieldKey);
    ASSERT_EQ(stored.size(), static_cast<size_t>(BoardCells));
    EXPECT_EQ(stored[0], 0) << "colour id 3 stands at position 0";
    EXPECT_EQ(stored[1], 1) << "colour id 5 stands at position 1";
    EXPECT_EQ(stored[2], -1) << "an empty cell";

    TestBoard restored(owner, true);
    // A fresh board is dealt first, so the checks show LoadCells replacing its cells rather than
    // filling an empty board.
    ASSERT_TRUE(restored.NewBoard(true));
    // Drops the deal's view requests, leaving only those that loading makes.
    restored.fakeView().requests.clear();
    restored.LoadCells(config);
    EXPECT_EQ(restored.Picture(), board.Picture());
    std::vector<std::string> placed;
    // Each non-empty cell should reach the view as one PlaceRestored request, in cell order,
    // carrying its index and its stored position rather than its colour id; empty cells make no
    // request.
    for (int i = 0; i < BoardCells; ++i) {
        if (stored[i] != EmptyCell) {
            placed.push_back("PlaceRestored " + std::to_string(i) + " " + std::to_string(stored[i]));
        }
    }
    EXPECT_EQ(restored.fakeView().requests, placed);
    // A sound list is loaded without asking the owner for anything, such as a new game.
    EXPECT_TRUE(owner.calls.empty());

    // The same positions under another colour order give other colour ids.
    FakeOwner reordered;
    // With each position equal to its colour id, the same stored 0 and 1 come back as colours 0
    // and 1 instead of 3 and 5.
    reordered.colours = {0, 1, 2, 3, 4, 5};
    TestBoard other(reordered);
    ASSERT_TRUE(other.NewBoard(true));
    other.LoadCells(config);
    EXPECT_EQ(other.Cells()[0], 0);
    EXPECT_EQ(other.Cells()[1], 1);
    EXPECT_EQ(other.Cells()[2], EmptyCell);
}

TEST(ZarnikFieldSave, ClearedColourIsStoredAtItsFirstPosition) {
    // Colour 1 was cleared: the last colour in play (3) took its position and also still
    // stands at its old one.
    FakeOwner owner;
    // Colour 3 appears at positions 1 and 3; cells 0, 3, 2 are stored as 0, 1, 2 because the first
    // match wins, and the padded fourth cell is stored as -1.
    owner.colours = {0, 3, 2, 3, 4, 5};
    owner.coloursLeft = 3;
    TestBoard board(owner);
    board.Load(Strings({"032"}));
    OConfig config;
    board.SaveCells(config);
    std::vector<int> stored = config.GetIntArray(FieldKey);
    ASSERT_EQ(stored.size(), static_cast<size_t>(BoardCells));
    EXPECT_EQ((std::vector<int>{stored[0], stored[1], stored[2], stored[3]}),
              (std::vector<int>{0, 1, 2, -1}));
}

// A missing key and an empty list both end in exactly one NewGame 0 call on the owner instead of a
// load.
TEST(ZarnikFieldSave, MissingOrEmptyListStartsANewGame) {
    for (bool present : {false, true}) {
        FakeOwner owner;
        TestBoard board(owner);
        ASSERT_TRUE(board.NewBoard(true));
        OConfig config;
        if (present) config.SetIntArray(FieldKey, std::vector<int>{});
        board.LoadCells(config);
        EXPECT_EQ(owner.calls, Strings({"NewGame 0"})) << present;
    }
}

TEST(ZarnikFieldSave, DamagedListLoadsUpToTheFirstBadEntry) {
    struct Case {
        const char* what;
        std::vector<int> stored;
        std::vector<std::string> picture;
        // Defaults to the full set of slots; a case lowers it so that some stored positions are
        // out of range for the level.
        int colourCount = ColourSlots;
    } cases[] = {
        {"entry 6", {1, -1, 2, 6, 1}, Strings({"1.2"})},
        {"entry -2", {-2, 1}, {}},
        {"entry beyond the level's four colours", {1, 3, 4, 1}, Strings({"13"}), 4},
        {"entries beyond the board are ignored", std::vector<int>(300, 4),
         std::vector<std::string>(17, std::string(17, '4'))},
    };
    // Cells before the first bad entry are kept and every later cell ends empty, without a call to
    // the owner: -1 is a valid empty cell, while 6, -2, and 4 on a four-colour level stop loading,
    // and entries past the last cell are ignored.
    for (const auto& c : cases) {
        FakeOwner owner;
        owner.colourCount = c.colourCount;
        TestBoard board(owner);
        ASSERT_TRUE(board.NewBoard(true));
        OConfig config;
        config.SetIntArray(FieldKey, c.stored);
        board.LoadCells(config);
        EXPECT_EQ(board.Picture(), Padded(c.picture)) << c.what;
        EXPECT_TRUE(owner.calls.empty()) << c.what;
    }
}
