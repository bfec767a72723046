// The result screen: the score, the name it proposes, the entry it makes, its keys.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/dialog_fixture.h"

namespace rubello {
namespace {

using testkit::DialogTest;
using testkit::FakeGame;

struct Result : DialogTest {
    void Add(const std::string& name, int level, int score) {
        // An entry line holds date, name, level and score, separated by tabs.
        main->scores.AddEntry("1-2-2026\t" + name + "\t" + std::to_string(level) + "\t" + std::to_string(score));
    }
    void Type(const std::string& text) {
        // Cast through unsigned char so bytes above 127 reach OnChar as positive codes.
        for (char c : text) currentEngine->OnChar(static_cast<unsigned char>(c), 0);
    }
    // Empties the name field as a player would: End, then backspace over everything.
    void Erase() {
        currentEngine->OnKeyDown(VkEnd, 0);
        // One backspace for each character, starting from the end.
        for (size_t i = result->nameEdit->text.size(); i > 0; --i) currentEngine->OnChar(VkBack, 0);
    }
};

TEST_F(Result, ShowsTheScoreAndFocusesTheNameField) {
    UseGame(4560);
    result->Open(&currentEngine);
    EXPECT_EQ(result->score, 4560);
    EXPECT_EQ(result->labels[0].text, "4560");
    EXPECT_EQ(result->labels[0].y, 250);
    // The score label is centred: four digits, each GlyphPitch wide.
    EXPECT_EQ(result->labels[0].x, (result->width - 4 * AStringB::GlyphPitch) / 2);
    EXPECT_TRUE(result->labels[1].glyphs.empty());
    ASSERT_NE(result->nameEdit, nullptr);
    EXPECT_TRUE(result->nameEdit->focused);
    EXPECT_EQ(result->nameEdit->maxLength, 100);
    EXPECT_EQ(result->nameEdit->y, 320);
    EXPECT_EQ(result->nameEdit->x, (result->width - result->nameEdit->width) / 2);
    // 13 is the OK id and 11 the Cancel id.
    EXPECT_EQ(result->okButton->id, 13);
    EXPECT_EQ(result->cancelButton->id, 11);
    Run(4000, 40);
    testkit::SavePicture(window, "result");
}

TEST_F(Result, ProposesTheLastNameElseTheBestOfTheLevelElseTheLevelName) {
    struct Case {
        const char* lastName;
        int level;
        const char* proposed;
    };
    Add("Bob", 0, 100);
    Add("Ann", 0, 900);
    Add("Zed", 1, 5000);
    UseGame(10);
    // With no last name, the best score at the level is proposed (Ann's 900 beats Bob's 100), or
    // the level's name when the level has no entry (2 gives Master); a blank name counts as none;
    // a name that is itself a level name (Master) is replaced by the current level's name, Expert,
    // even though Zed holds level 1.
    for (const Case& c : {Case{"", 0, "Ann"}, Case{"", 2, "Master"}, Case{"", 1, "Zed"}, Case{"Kim", 2, "Kim"},
                          Case{"   ", 0, "Novice"}, Case{"Master", 1, "Expert"}}) {
        SCOPED_TRACE(std::string(c.lastName) + " at " + std::to_string(c.level));
        result->lastName = c.lastName;
        Level = c.level;
        result->Open(&currentEngine);
        EXPECT_EQ(result->nameEdit->text, c.proposed);
        // The proposal is also kept as lastName for the next opening.
        EXPECT_EQ(result->lastName, c.proposed);
        result->Close(0);
    }
}

TEST_F(Result, OkEntersTheGameUnderTheTypedNameAndStartsTheNextGame) {
    FakeGame& game = UseGame(1234);
    Level = 1;
    result->Open(&currentEngine);
    ASSERT_EQ(result->nameEdit->text, "Expert");
    Erase();
    Type("Christopher Columbus Jr");  // longer than the list shows: stored whole
    Key(VkReturn);

    EXPECT_EQ(currentEngine, main.get());
    // Closing with OK starts exactly one new game, passing false.
    EXPECT_EQ(game.newGames, std::vector<bool>{false});
    ASSERT_EQ(main->scores.entries.size(), 1u);
    const auto& [score, entry] = *main->scores.entries.begin();
    EXPECT_EQ(score, 1234);
    EXPECT_EQ(entry.name, "Christopher Columbus Jr");
    EXPECT_EQ(entry.level, "1");
    // The entry is dated by TableDate in day-month-year form.
    EXPECT_EQ(entry.date, TableDate());
    EXPECT_TRUE(std::regex_match(entry.date, std::regex("[0-9]{1,2}-[0-9]{1,2}-[0-9]{4}")));
    // Closing clears the score label.
    EXPECT_TRUE(result->labels[0].glyphs.empty());

    // The name stays for the run, at any level; the OK button acts after its delay.
    Level = 2;
    result->Open(&currentEngine);
    EXPECT_EQ(result->nameEdit->text, "Christopher Columbus Jr");
    Click(*result, result->okButton);
    // As with other buttons, the OK click acts only after 500 ms; by 520 ms the second entry is
    // there.
    Run(500);
    EXPECT_EQ(main->scores.entries.size(), 1u);
    Run(20);
    EXPECT_EQ(main->scores.entries.size(), 2u);
    EXPECT_EQ(game.newGames.size(), 2u);
}

// The proposal opens selected: a typed name replaces it; Enter alone keeps it.
TEST_F(Result, ATypedNameReplacesTheProposalAndEnterAloneKeepsIt) {
    UseGame(300);
    Add("Ann", 0, 200);
    result->Open(&currentEngine);
    ASSERT_EQ(result->nameEdit->text, "Ann");
    EXPECT_TRUE(result->nameEdit->selected);
    Type("Bo");
    Key(VkReturn);
    ASSERT_EQ(main->scores.entries.rbegin()->second.name, "Bo");

    result->Open(&currentEngine);
    EXPECT_TRUE(result->nameEdit->selected);
    Key(VkReturn);
    EXPECT_EQ(main->scores.entries.rbegin()->second.name, "Bo");
    // Three entries: Ann's, plus Bo from each of the two OK presses.
    EXPECT_EQ(main->scores.entries.size(), 3u);
}

TEST_F(Result, TheNameFieldTakesAtMostAHundredPrintableCharacters) {
    UseGame(50);
    result->Open(&currentEngine);
    Erase();
    // Tab and newline are dropped, leaving only the printable characters.
    Type("a\tb\nc");
    EXPECT_EQ(result->nameEdit->text, "abc");
    Type(std::string(120, 'x'));
    EXPECT_EQ(result->nameEdit->text.size(), 100u);
    Key(VkReturn);
    ASSERT_EQ(main->scores.entries.size(), 1u);
    // The 100-character limit leaves "abc" plus 97 x's out of the 120 typed.
    EXPECT_EQ(main->scores.entries.begin()->second.name, "abc" + std::string(97, 'x'));
}

TEST_F(Result, CancelAndEscapeEnterNothingButStillStartTheNextGame) {
    FakeGame& game = UseGame(700);
    result->Open(&currentEngine);
    Key(VkEscape);
    EXPECT_EQ(currentEngine, main.get());
    result->Open(&currentEngine);
    Click(*result, result->cancelButton);
    Run(520);
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_TRUE(main->scores.entries.empty());
    // Each way out still starts a new game, with false, even though no entry is made.
    EXPECT_EQ(game.newGames, (std::vector<bool>{false, false}));
    // Nothing was confirmed, so the level-0 placeholder Novice proposed on opening remains as
    // lastName.
    EXPECT_EQ(result->lastName, "Novice") << "nothing confirmed: the placeholder stays";
}

}  // namespace
}  // namespace rubello
