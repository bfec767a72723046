// The yes/no questions: their lines and buttons, the quit and restart answers, the keys.
#include <gtest/gtest.h>

#include <string>

#include "game/game_flags.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/AWndOptions.h"
#include "screens/dialog_fixture.h"
#include "screens/screen_colour.h"

namespace rubello {
namespace {

using testkit::DialogTest;
using testkit::Opener;

using Confirm = DialogTest;

int GlyphCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c != ' ';
    return n;
}

// Runs the same checks over the exit, clear and restart dialogs, which the fixture builds with the
// same size and position. The buttons are checked before opening, the lines while open, and the
// glyphs and decoration clips after each closing.
TEST_F(Confirm, EachQuestionShowsItsLinesAndButtonsWhileOpen) {
    struct Case {
        AWndConfirm* dialog;
        const char* first;
        const char* second;
    };
    // Each case pairs a dialog with the two lines it must show. The leading space of " RECORDS ?"
    // is part of the expected text: it counts toward the centring width but not toward the glyph
    // count.
    for (const Case& c : {Case{exit.get(), "QUIT THE", "GAME ?"}, Case{clear.get(), "DELETE ALL", " RECORDS ?"},
                          Case{restart.get(), "START NEW", "GAME ?"}}) {
        // Labels failures with the case's first line, since all three cases run in one test.
        SCOPED_TRACE(c.first);
        AWndConfirm& d = *c.dialog;
        ASSERT_NE(d.yesButton, nullptr);
        ASSERT_NE(d.noButton, nullptr);
        // Both buttons carry the same ids and positions on every question, so one set of numbers
        // covers all three dialogs.
        EXPECT_EQ(d.yesButton->id, 13);
        EXPECT_EQ(d.noButton->id, 11);
        EXPECT_EQ(d.yesButton->x, 65);
        EXPECT_EQ(d.yesButton->y, 200);
        EXPECT_EQ(d.noButton->x, 205);
        EXPECT_EQ(d.noButton->y, 200);
        // Records the clip count before the first opening. The later checks use it to show that
        // opening adds exactly one decoration clip, and that this clip survives closing.
        const size_t closedClips = d.clips.size();

        // Open takes the address of the shared current-scene pointer and makes the dialog current.
        // Close later hands that pointer back to the main screen, which was current before.
        d.Open(&currentEngine);
        EXPECT_EQ(currentEngine, &d);
        EXPECT_EQ(d.firstLine.text, c.first);
        EXPECT_EQ(d.secondLine.text, c.second);
        EXPECT_EQ(d.firstLine.y, 70);
        EXPECT_EQ(d.secondLine.y, 140);
        const int length = static_cast<int>(std::string(c.second).size());
        // Worked example: "GAME ?" has 6 characters, so x is (width − 6 × GlyphPitch) / 2. The
        // second line is centred on the dialog width, with spaces counted.
        EXPECT_EQ(d.secondLine.x, (d.width - length * AStringB::GlyphPitch) / 2) << "centred";
        // One glyph sprite per non-space character, for example 7 for "QUIT THE" and 8 for "
        // RECORDS ?".
        EXPECT_EQ(static_cast<int>(d.firstLine.glyphs.size()), GlyphCount(c.first));
        EXPECT_EQ(static_cast<int>(d.secondLine.glyphs.size()), GlyphCount(c.second));

        // Close(0) gives the answer no. Both lines must release their glyphs, while the decoration
        // stays behind.
        d.Close(0);
        EXPECT_EQ(currentEngine, main.get());
        EXPECT_TRUE(d.firstLine.glyphs.empty());
        EXPECT_TRUE(d.secondLine.glyphs.empty());
        // Glyphs gone; the decoration stays for the next opening, which adds no second one.
        EXPECT_EQ(d.clips.size(), closedClips + 1);
        // A second open and close must leave the count at one above the start, which shows that
        // the kept decoration is reused rather than added again.
        d.Open(&currentEngine);
        d.Close(0);
        EXPECT_EQ(d.clips.size(), closedClips + 1);
    }
}

TEST_F(Confirm, TheQuitQuestionLooksRightOverTheMainScreen) {
    exit->Open(&currentEngine);
    // Ten seconds of 40 ms ticks give the falling glyphs time to settle. Each glyph must report
    // landed, and its position is printed on failure.
    Run(10000, 40);
    testkit::SavePicture(window, "dialog_quit");
    for (const ABallStr* glyph : exit->firstLine.glyphs) EXPECT_TRUE(glyph->landed) << glyph->x << "," << glyph->y;
    for (const ABallStr* glyph : exit->secondLine.glyphs) EXPECT_TRUE(glyph->landed) << glyph->x << "," << glyph->y;
}

TEST_F(Confirm, QuitAnswers) {
    // Yes: the dialog closes and the window is asked to close, half a second after the release.
    exit->Open(&currentEngine);
    // Click presses and releases at the button's centre in window coordinates. The first 500 ms
    // stop just short of the button delay, so the dialog is still current. The next 20 ms cross
    // the delay.
    Click(*exit, exit->yesButton);
    Run(500);
    EXPECT_EQ(currentEngine, exit.get());
    EXPECT_EQ(window.closeRequests, 0);
    Run(20);
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_EQ(window.closeRequests, 1);

    // No: only the dialog closes.
    exit->Open(&currentEngine);
    Click(*exit, exit->noButton);
    // The No button needs the same delay, so the test runs past it. The close count stays at the
    // one left by Yes.
    Run(600);
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_EQ(window.closeRequests, 1);
}

TEST_F(Confirm, RestartInNewGameModeLeavesTheDemoAndStartsAFreshGame) {
    // The Opener stands in for the screen that asked the question. It records each result the
    // dialog closes with.
    Opener opener(&window);
    opener.Open(&currentEngine);
    // Sets up a demo in progress at level 0 with level 2 saved. A Yes in new-game mode must end
    // the demo, restore the saved level and replace the game object.
    demoRunning = true;
    savedLevel = 2;
    Level = 0;
    const Zarnik* demo = main->game.get();
    restart->newGameMode = true;
    restart->Open(&currentEngine);

    // Return answers Yes and closes with result 1. It also clears newGameMode, so the next opening
    // starts in normal mode.
    Key(VkReturn);  // at once, no button delay
    EXPECT_EQ(currentEngine, &opener);
    EXPECT_EQ(opener.answers, std::vector<int>{1});
    EXPECT_FALSE(restart->newGameMode);
    EXPECT_FALSE(demoRunning);
    EXPECT_EQ(Level, 2);
    EXPECT_NE(main->game.get(), demo) << "a new game object";
    opener.Close(0);
}

TEST_F(Confirm, RestartYesDealsANewBoardOnTheCurrentGameAfterTheButtonDelay) {
    // A fake game with 120 points. Its newGames list records the restoring flag of each NewGame
    // call, so {false} means one fresh deal and no restore.
    testkit::FakeGame& game = UseGame(120);
    Opener opener(&window);
    opener.Open(&currentEngine);
    restart->newGameMode = false;
    restart->Open(&currentEngine);
    Click(*restart, restart->yesButton);
    Run(500);
    EXPECT_TRUE(game.newGames.empty());
    Run(20);
    EXPECT_EQ(game.newGames, std::vector<bool>{false});
    // In normal mode the same game object deals again; it is not replaced.
    EXPECT_EQ(main->game.get(), &game) << "the same game deals again";
    EXPECT_EQ(opener.answers, std::vector<int>{1});
    opener.Close(0);
}

TEST_F(Confirm, RestartDeclinedByEscapeOrNoChangesNothing) {
    testkit::FakeGame& game = UseGame(120);
    Opener opener(&window);
    opener.Open(&currentEngine);
    // The mode that would replace the game is set, so a decline is checked where it would do the
    // most.
    restart->newGameMode = true;
    restart->Open(&currentEngine);
    // Escape answers at once. The No button below needs its delay, which is why the test runs 600
    // ms after the click.
    Key(VkEscape);
    EXPECT_EQ(currentEngine, &opener);
    restart->Open(&currentEngine);
    Click(*restart, restart->noButton);
    Run(600);
    EXPECT_EQ(currentEngine, &opener);
    // Both declines close with 0 to the opener, and the fake game neither dealt nor was replaced.
    EXPECT_EQ(opener.answers, (std::vector<int>{0, 0}));
    EXPECT_TRUE(game.newGames.empty());
    EXPECT_EQ(main->game.get(), &game);
    opener.Close(0);
}

TEST_F(Confirm, AskedByTheOptionsScreenNoTakesBackTheLevelAndYesRestartsAtTheNewOne) {
    // 300 points on the board make a level change need confirmation.
    testkit::FakeGame& game = UseGame(300);
    AWndOptions options(&window);
    options.backgroundColour = ScreenColour;
    options.hasDecoration = false;
    options.Init();
    // Registered globally so that the restart question can report back to this options screen.
    optionsScreen = &options;
    Level = 0;
    options.Open(&currentEngine);
    // Choosing the third level box and then pressing Return is OK with a changed level.
    Click(options, options.levelBoxes[2]);
    Key(VkReturn);  // OK with a new level and points on the board: the question opens
    ASSERT_EQ(currentEngine, restart.get());
    // The question remembers which options screen asked, and it runs in normal mode, so a Yes
    // deals on the current game.
    EXPECT_EQ(restart->optionsOwner, &options);
    EXPECT_FALSE(restart->newGameMode);

    // Escape is the question's No. The options screen becomes current again with level 0, and its
    // checked box goes back to the first one.
    Key(VkEscape);
    EXPECT_EQ(currentEngine, &options);
    EXPECT_EQ(Level, 0);
    EXPECT_FALSE(options.levelBoxes[2]->checked);
    EXPECT_TRUE(options.levelBoxes[0]->checked);
    EXPECT_TRUE(game.newGames.empty());

    Click(options, options.levelBoxes[2]);
    Key(VkReturn);
    ASSERT_EQ(currentEngine, restart.get());
    // Confirming with Return gives one fresh deal at level 2 and closes both the question and the
    // options.
    Key(VkReturn);
    EXPECT_EQ(game.newGames, std::vector<bool>{false});
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(currentEngine, main.get()) << "the confirmed restart closes the options too";
    // Cleared because the options screen is a local that is about to be destroyed.
    optionsScreen = nullptr;
}

// Escape is the way back on every question and list: No, Cancel or Close, at once.
TEST_F(Confirm, EscapeAnswersNoOnTheQuestionsAndClosesTheTopTen) {
    // One tab-separated score entry gives the clear question something to delete. The entry count
    // must still be 1 after the No.
    main->scores.AddEntry("1-2-2026\tAnn\t0\t500");
    testkit::FakeGame& game = UseGame(40);

    exit->Open(&currentEngine);
    Key(VkEscape);
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_EQ(window.closeRequests, 0) << "quit answered no";

    restart->newGameMode = true;
    restart->Open(&currentEngine);
    Key(VkEscape);
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_TRUE(game.newGames.empty()) << "restart answered no";

    top10->Open(&currentEngine);
    // The clear question opens over the top ten, so its Escape returns to the list, and a second
    // Escape closes the list.
    clear->Open(&currentEngine);
    Key(VkEscape);
    EXPECT_EQ(currentEngine, top10.get());
    EXPECT_EQ(main->scores.entries.size(), 1u) << "clear answered no";
    Key(VkEscape);
    EXPECT_EQ(currentEngine, main.get()) << "the top ten closed";

    // With only the main screen current, Escape does nothing and requests no close.
    Key(VkEscape);
    EXPECT_EQ(currentEngine, main.get()) << "nothing on the main screen";
    EXPECT_EQ(window.closeRequests, 0);
}

// F2 asks as the new game button does; during the demo a key only ends the demo.
TEST_F(Confirm, F2AsksForANewGameOutsideTheDemo) {
    // With the demo running, the first F2 only ends the demo and opens nothing.
    main->StartDemo(false);
    Key(VkF2);
    EXPECT_FALSE(demoRunning);
    EXPECT_EQ(currentEngine, main.get());
    // With a 40-point fake game in place, the second F2 opens the restart question at the position
    // the fixture gave it.
    UseGame(40);
    Key(VkF2);
    EXPECT_EQ(currentEngine, restart.get());
    EXPECT_EQ(restart->x, 142);
    EXPECT_EQ(restart->y, 82);
}

}  // namespace
}  // namespace rubello
