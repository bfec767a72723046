// Undo and redo on the main screen: the keys, the panel's button, the demo, and the result
// screen of a game that used undo.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ZarnikField.h"
#include "game/game_fakes.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/dialog_fixture.h"

namespace rubello {
namespace {

using testkit::DialogTest;
using testkit::FakeGame;

constexpr int VkControl = 17;

struct UndoScreen : DialogTest {
    const Zarnik& Game() const { return *main->game; }
    std::vector<int> Cells() const { return Game().Field()->Cells(); }

    // Lets the game finish what it is doing (dealing, a move) and wait for a click.
    void Settle() {
        for (int t = 0; t < 8000 && Game().State() != GameState::awaitingClick; t += 10) Run(10);
        ASSERT_EQ(Game().State(), GameState::awaitingClick);
    }
    // Clicks the first heart that has a same-coloured neighbour on its right or below.
    void PlayMove() {
        const int cell = testing::FirstPairCell(Game());
        ASSERT_GE(cell, 0) << "no pair on the board";
        currentEngine->OnLButtonDown(testing::PixelX(cell), testing::PixelY(cell));
        currentEngine->OnLButtonUp(testing::PixelX(cell), testing::PixelY(cell));
        Settle();
    }
    void Press(int key, int modifiers) {
        currentEngine->OnKeyDown(key, modifiers);
        currentEngine->OnKeyUp(key, modifiers);
    }
    bool UndoShown() {
        Run(10);
        return main->undoButton->visible;
    }
    // What the window shows where the undo button stands when it is shown.
    std::vector<int> ButtonArea() const {
        const DrawnState& at = main->undoButton->drawn;
        std::vector<int> pixels;
        for (int y = at.prevTop; y < at.prevTop + at.prevHeight; y += 2)
            for (int x = at.prevLeft; x < at.prevLeft + at.prevWidth; x += 2) pixels.push_back(window.Shown(x, y));
        return pixels;
    }
};

TEST_F(UndoScreen, KeysAndThePanelButtonTakeMovesBackAndMakeThemAgain) {
    ASSERT_NE(main->undoButton, nullptr);
    Settle();
    EXPECT_FALSE(UndoShown());
    const std::vector<int> dealt = Cells();
    PlayMove();
    const std::vector<int> afterMove = Cells();
    const int points = Game().Score();
    ASSERT_GT(points, 0);
    EXPECT_TRUE(UndoShown());
    Run(3000);
    testkit::SavePicture(window, "undo_button");
    const std::vector<int> buttonShown = ButtonArea();

    Press('Z', ModCtrl);
    EXPECT_EQ(Cells(), dealt);
    EXPECT_EQ(Game().Score(), 0);
    EXPECT_FALSE(UndoShown());
    EXPECT_NE(ButtonArea(), buttonShown) << "the hidden button's pixels stay on the screen";

    struct Redo {
        const char* name;
        int key, modifiers;
    };
    for (const Redo& redo : {Redo{"Ctrl+Y", 'Y', ModCtrl}, Redo{"Ctrl+Shift+Z", 'Z', ModCtrl | ModShift}}) {
        SCOPED_TRACE(redo.name);
        Press(redo.key, redo.modifiers);
        EXPECT_EQ(Cells(), afterMove);
        EXPECT_EQ(Game().Score(), points);
        Press('Z', ModCtrl);
        EXPECT_EQ(Cells(), dealt);
    }
    // Other chords and the plain keys leave the game alone.
    Press('Y', ModCtrl);
    for (auto [key, modifiers] : {std::pair{'Z', 0}, std::pair{'Z', ModCtrl | ModAlt}, std::pair{'Y', ModShift}})
        Press(key, modifiers);
    EXPECT_EQ(Cells(), afterMove);

    ASSERT_TRUE(UndoShown());
    Click(*main, main->undoButton);
    Run(600);
    EXPECT_EQ(Cells(), dealt);
    EXPECT_FALSE(main->undoButton->visible);
}

TEST_F(UndoScreen, TheDemoHidesTheButtonAndItsKeyChordTakesNothingBack) {
    Settle();
    const std::vector<int> dealt = Cells();
    PlayMove();
    const std::vector<int> afterMove = Cells();
    main->StartDemo(false);
    ASSERT_TRUE(demoRunning);
    Run(3000);
    EXPECT_FALSE(UndoShown());

    // Ctrl, as the first key of Ctrl+Z, ends the demo; the Z of the same chord must not
    // take a move back from the game that returns.
    currentEngine->OnKeyDown(VkControl, ModCtrl);
    ASSERT_FALSE(demoRunning);
    Settle();
    ASSERT_EQ(Cells(), afterMove);
    Press('Z', ModCtrl);
    EXPECT_EQ(Cells(), afterMove);
    currentEngine->OnKeyUp(VkControl, 0);

    Press('Z', ModCtrl);
    EXPECT_EQ(Cells(), dealt);
}

// A game that used undo.
struct UndoneGame : FakeGame {
    explicit UndoneGame(int points) : FakeGame(points) { undoUsed = true; }
};

TEST_F(UndoScreen, AGameThatUsedUndoIsNotEnteredAndTheResultSaysSo) {
    for (bool used : {false, true}) {
        SCOPED_TRACE(used ? "undo used" : "no undo");
        main->scores.entries.clear();
        if (used) {
            main->game = std::make_unique<UndoneGame>(880);
        } else {
            UseGame(880);
        }
        result->Open(&currentEngine);
        ASSERT_NE(result->undoNote, nullptr);
        EXPECT_EQ(result->undoNote->visible, used);
        EXPECT_EQ(result->nameEdit->visible, !used);
        EXPECT_EQ(result->nameEdit->focused, !used);
        if (used) {
            Run(4000, 40);
            testkit::SavePicture(window, "result_undo_used");
        }
        Key(VkReturn);
        EXPECT_EQ(currentEngine, main.get());
        EXPECT_EQ(main->scores.entries.size(), used ? 0u : 1u);
        EXPECT_EQ(static_cast<FakeGame&>(*main->game).newGames, std::vector<bool>{false});
    }
}

}  // namespace
}  // namespace rubello
