// Numbered deals, the hint and the result screen's sharing inside the whole program.
#include <gtest/gtest.h>

#include <string>

#include "board_view/BoardCursor.h"
#include "board_view/ZarnikScreenPresenter.h"
#include "game/board_geometry.h"
#include "game/burst_preview.h"
#include "game/Zarnik.h"
#include "game/deal.h"
#include "graphics/OBitmap.h"
#include "persistence/OConfig.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "program_fixture.h"
#include "screens/AMainWindow.h"
#include "screens/AWndDeal.h"
#include "screens/AWndRest.h"
#include "screens/AWndResult.h"
#include "screens/screens.h"
#include "widgets/OClipButton.h"

namespace rubello {
namespace {

using namespace apptest;

// Time a pressed button takes to act; checks after a press come this long plus 100 ms later.
constexpr int PressDelayMs = 500;

// The run passes the intro and the deal, then waits out the rest, so the whole script lasts
// totalMs. For example, DealtMs + 5000 adds "wait 5000". totalMs must not be below DealtMs, since
// the difference is unsigned.
std::string Script(uint32_t totalMs) {
    return std::string(PassIntroAndDeal) + "wait " + std::to_string(totalMs - DealtMs) + "\n";
}

// The board the deal gives at the current level, as colour ids.
std::vector<int> DealtBoard(uint32_t number) { return DealDraws(number, LevelColourCounts[Zarnik::CurrentLevel()]); }

// Clicks the middle of a button of `dialog`.
void PressButton(ScriptedRun& run, const OEngine* dialog, const OClipButton* button) {
    // A missing or hidden button fails the test here, not through a click that lands on nothing.
    ASSERT_TRUE(button && button->visible);
    // Button positions are relative to the dialog, so the dialog's position is added to the
    // button's half size. For example, a dialog at x 100 with a button at x 20 and 60 wide is
    // clicked at x 150.
    ClickAt(run, dialog->x + static_cast<int>(button->x) + button->width / 2,
            dialog->y + static_cast<int>(button->y) + button->height / 2);
}

void Type(ScriptedRun& run, const std::string& text) {
    // Each byte is posted as a Char message at the current time, with no key down or up around it.
    for (unsigned char c : text) run.Headless().PostAt(run.Headless().NowMs(), {.type = MessageType::Char, .key = c});
}

// True when the first and last columns of a line's strip hold only its paper: the text fits.
bool EdgesArePaper(const OBitmap& strip) {
    // The top-left pixel is taken as the paper colour; any other colour in either edge column
    // means a glyph touches the edge.
    const int paper = strip.GetPixel(0, 0);
    for (int y = 0; y < strip.Height(); ++y)
        if (strip.GetPixel(0, y) != paper || strip.GetPixel(strip.Width() - 1, y) != paper) return false;
    return true;
}

// True when the columns just inside a card's border, two on each side, hold only its paper.
bool InsideIsClearOfItsBorder(const OBitmap& card) {
    // The paper is read from row 1 in the middle, inside the border. Rows 1 to height-2 are
    // checked at columns 1, 2, width-3 and width-2; for a card 200 wide that is 1, 2, 197 and 198.
    const int paper = card.GetPixel(card.Width() / 2, 1);
    for (int y = 1; y < card.Height() - 1; ++y)
        for (int x : {1, 2, card.Width() - 3, card.Width() - 2})
            if (card.GetPixel(x, y) != paper) return false;
    return true;
}

TEST(DealPlay, AStartUpDealIsDealtAtOnceOrAskedForOverAGameWithPoints) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    // Set at 10 ms, before the first deal, so the board dealt is 4242.
    program.At(10, [](ScriptedRun&) { mainScreen->pendingDeal = DealRecord{4242, std::nullopt}; });
    program.At(DealtMs, [](ScriptedRun& run) {
        ASSERT_TRUE(mainScreen->game->Deal());
        EXPECT_EQ(mainScreen->game->Deal()->number, 4242u);
        EXPECT_EQ(Snapshot().cells, DealtBoard(4242));
        int x = 0, y = 0;
        ASSERT_TRUE(FindPair(run, x, y));
        ClickAt(run, x, y);
    });
    // With points on the board the same request asks first, without the deal choices.
    program.At(DealtMs + 3000, [](ScriptedRun&) {
        // Points are required here, so the next request must go through the question rather than
        // dealing at once.
        ASSERT_NE(mainScreen->game->Score(), 0);
        mainScreen->pendingDeal = DealRecord{77, std::nullopt};
    });
    program.At(DealtMs + 3100, [](ScriptedRun& run) {
        // The question replaced the main screen; its deal button stays hidden because the request
        // already names a deal.
        ASSERT_EQ(currentEngine, restartScreen);
        EXPECT_FALSE(restartScreen->dealButton->visible);
        KeyPress(run, VkReturn);
    });
    program.At(DealtMs + 5000, [](ScriptedRun&) {
        EXPECT_EQ(currentEngine, mainScreen);
        EXPECT_EQ(mainScreen->game->Deal()->number, 77u);
        EXPECT_EQ(Snapshot().cells, DealtBoard(77));
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + 5000))) << program.error;
}

// A deal named with a level (as the command line's --level or the web page's address do) is
// dealt at that level, which becomes the player's; over a game with points the question comes
// first, and its no keeps both the game and the level.
TEST(DealPlay, ADealAtALevelChangesTheLevelOnlyWhenItIsDealt) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    program.At(10, [](ScriptedRun&) {
        mainScreen->pendingDeal = DealRecord{4242, std::nullopt};
        mainScreen->pendingLevel = 2;
    });
    program.At(DealtMs, [](ScriptedRun& run) {
        EXPECT_EQ(Level, 2);
        EXPECT_EQ(mainScreen->game->Deal()->number, 4242u);
        EXPECT_EQ(Snapshot().cells, DealDraws(4242, LevelColourCounts[2]));
        int x = 0, y = 0;
        ASSERT_TRUE(FindPair(run, x, y));
        ClickAt(run, x, y);
    });
    // The same request is used twice: first declined with Escape, then accepted with Return.
    const auto askForDeal77 = [](ScriptedRun&) {
        ASSERT_NE(mainScreen->game->Score(), 0);
        mainScreen->pendingDeal = DealRecord{77, std::nullopt};
        mainScreen->pendingLevel = 1;
    };
    program.At(DealtMs + 3000, askForDeal77);
    program.At(DealtMs + 3100, [](ScriptedRun& run) {
        ASSERT_EQ(currentEngine, restartScreen);
        KeyPress(run, VkEscape);
    });
    // After the no, both the level and the deal are still those of the game in play.
    program.At(DealtMs + 3500, [](ScriptedRun&) {
        EXPECT_EQ(currentEngine, mainScreen);
        EXPECT_EQ(Level, 2);
        EXPECT_EQ(mainScreen->game->Deal()->number, 4242u);
    });
    program.At(DealtMs + 3600, askForDeal77);
    program.At(DealtMs + 3700, [](ScriptedRun& run) {
        ASSERT_EQ(currentEngine, restartScreen);
        KeyPress(run, VkReturn);
    });
    // Only the accepted deal applies the requested level 1.
    program.At(DealtMs + 5700, [](ScriptedRun&) {
        EXPECT_EQ(Level, 1);
        EXPECT_EQ(mainScreen->game->Deal()->number, 77u);
        EXPECT_EQ(Snapshot().cells, DealDraws(77, LevelColourCounts[1]));
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + 5700))) << program.error;
}

TEST(DealPlay, TheDealLineOpensTheQuestionWhoseDealChoiceAsksForANumber) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    program.At(DealtMs, [](ScriptedRun& run) {
        // The line reads the number of the board in play and opens the new-game question.
        ClickAt(run, ZarnikScreenPresenter::DealX + 10, ZarnikScreenPresenter::DealY + 8);
    });
    program.At(DealtMs + 100, [](ScriptedRun& run) {
        ASSERT_EQ(currentEngine, restartScreen);
        PressButton(run, restartScreen, restartScreen->dealButton);
    });
    program.At(DealtMs + 100 + PressDelayMs + 100, [](ScriptedRun& run) {
        ASSERT_EQ(currentEngine, dealScreen);
        // "12x" is not a number, so Return must leave the question open and show the refusal note.
        Type(run, "12x");
        KeyPress(run, VkReturn);
    });
    program.At(DealtMs + 1000, [](ScriptedRun& run) {
        ASSERT_EQ(currentEngine, dealScreen) << "not a number: the question stays";
        EXPECT_TRUE(dealScreen->note->visible);
        EXPECT_TRUE(EdgesArePaper(*dealScreen->note->frames[0])) << "the refusal line is cut";
        // The field is emptied as a player would: End, then backspace over what was typed.
        currentEngine->OnKeyDown(VkEnd, 0);
        for (int i = 0; i < 3; ++i) currentEngine->OnChar(VkBack, 0);
        Type(run, "123");
    });
    program.At(DealtMs + 1100, [](ScriptedRun& run) {
        EXPECT_EQ(dealScreen->numberEdit->text, "123");
        KeyPress(run, VkReturn);
    });
    program.At(DealtMs + 3500, [](ScriptedRun&) {
        EXPECT_EQ(currentEngine, mainScreen);
        EXPECT_EQ(mainScreen->game->Deal()->number, 123u);
        EXPECT_EQ(Snapshot().cells, DealtBoard(123));
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + 3500))) << program.error;
}

TEST(DealPlay, HTheHintShowsAGroupAndKeepsTheGameOutOfTheTopTen) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    program.At(DealtMs, [](ScriptedRun& run) { KeyPress(run, 'H'); });
    program.At(DealtMs + 100, [](ScriptedRun&) {
        const Zarnik& game = *mainScreen->game;
        EXPECT_TRUE(game.HintUsed());
        // KeysLead must hold, so the cursor is on the hinted cell and its middle is where the
        // group is read.
        ASSERT_TRUE(mainScreen->cursor->KeysLead());
        int x = 0, y = 0;
        mainScreen->cursor->CellMiddle(x, y);
        EXPECT_GE(PreviewBurst(*game.Field(), x, y, game.Score(), 2).size, Zarnik::MinimumGroup());
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + 100))) << program.error;
}

TEST(DealPlay, TheResultScreenSumsTheGameUpAndCopiesTheSharedLine) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    program.At(10, [](ScriptedRun&) { mainScreen->pendingDeal = DealRecord{4242, std::nullopt}; });
    program.At(DealtMs, [](ScriptedRun& run) {
        int x = 0, y = 0;
        ASSERT_TRUE(FindPair(run, x, y));
        ClickAt(run, x, y);
    });
    program.At(DealtMs + 3000, [](ScriptedRun& run) {
        config.SetString(keys::WebAddress, "https://example.org/rubello/");
        resultScreen->CentreInWindow(65);
        resultScreen->Open(mainScreen->currentSlot);
        int hearts = 0;
        // Cells below 0 are empty, so the hearts left are the cells at 0 or above.
        for (int cell : Snapshot().cells) hearts += cell >= 0;
        const std::vector<std::string>& lines = resultScreen->summaryLines;
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Moves 1    Hearts left " + std::to_string(hearts));
        // rfind with position 0 tests only for a prefix; the rest of the line depends on the move
        // played.
        EXPECT_EQ(lines[1].rfind("Colours cleared 0    Biggest group ", 0), 0u) << lines[1];
        EXPECT_EQ(lines[2].rfind("Time ", 0), 0u) << lines[2];
        ASSERT_NE(resultScreen->summaryCard, nullptr);
        EXPECT_TRUE(InsideIsClearOfItsBorder(*resultScreen->summaryCard->frames[0])) << "a line runs into the card's edge";
        PressButton(run, resultScreen, resultScreen->copyButton);
    });
    program.At(DealtMs + 3000 + PressDelayMs + 100, [](ScriptedRun& run) {
        const std::optional<std::string>& clip = run.Headless().ClipboardText();
        ASSERT_TRUE(clip);
        const std::string score = std::to_string(mainScreen->game->Score());
        // The level is 0 both in the name and in the address, since this game was dealt at the
        // start-up level.
        EXPECT_EQ(clip->rfind("Rubello deal 4242, Novice: ", 0), 0u) << *clip;
        EXPECT_NE(clip->find(" hearts left https://example.org/rubello/#deal=4242&level=0"), std::string::npos) << *clip;
        // The status line repeats the copied text after "Copied: ".
        EXPECT_EQ(resultScreen->statusText, "Copied: " + *clip);
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + 3000 + PressDelayMs + 100))) << program.error;
}

}  // namespace
}  // namespace rubello
