// Numbered deals: the number names the board, a chosen deal leaves the thread's generator alone,
// the side record and the saved game keep the number, and the daily deal's date rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/deal.h"
#include "game/game_fakes.h"
#include "game/replay_verify.h"
#include "game/result_line.h"

using namespace rubello;
using namespace rubello::testing;
namespace fs = std::filesystem;

namespace {

// The side records are JSON files kept beside the game's .dat files, one for the current game and
// one for the replay.
class DealTest : public GameTest {
protected:
    std::string CurrentRecord() const { return (dir / "ZarnikSquares_curr.json").string(); }
    std::string ReplayRecord() const { return (dir / "ZarnikSquares_repl.json").string(); }
    std::string Text(const std::string& path) const {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// The ordinary deal runs from a known seed; the chosen deal then runs from another seed with the
// ordinary deal's number. Equal pictures show that the number alone rebuilds the board, and that
// the number is the generator state before the first draw.
TEST_F(DealTest, AnOrdinaryBoardIsNamedByTheGeneratorStateBeforeItsFirstDraw) {
    for (int level : {0, 2}) {
        Level = level;
        Random::Seed(987654321u + static_cast<uint32_t>(level));
        // A null presenter keeps the game without a view.
        Zarnik ordinary(nullptr, BoardType::squares);
        ASSERT_TRUE(ordinary.NewGame(false));
        ASSERT_TRUE(ordinary.Deal());
        const uint32_t number = ordinary.Deal()->number;

        Random::Seed(55);
        Zarnik chosen(nullptr, BoardType::squares);
        chosen.PlayDeal({number, std::nullopt});
        ASSERT_TRUE(chosen.NewGame(false));
        EXPECT_EQ(Picture(chosen), Picture(ordinary)) << "level " << level;
        EXPECT_EQ(chosen.Deal()->number, number);
        // The chosen deal drew from its own copy: the thread's generator did not move for it.
        EXPECT_EQ(Random::State(), 55u);
    }
}

TEST_F(DealTest, NumbersAndLevelsGiveTheirOwnBoards) {
    // Each board is dealt with nothing but a number and a level, so any difference between boards
    // comes from those two.
    auto board = [](uint32_t number, int level) {
        Level = level;
        Zarnik game(nullptr, BoardType::squares);
        game.PlayDeal({number, std::nullopt});
        game.NewGame(false);
        return Picture(game);
    };
    EXPECT_EQ(board(4242, 0), board(4242, 0));
    EXPECT_NE(board(4242, 0), board(4243, 0));
    EXPECT_NE(board(4242, 0), board(4242, 1));
    // The board is exactly the documented draws: the generator started at the number.
    const std::vector<int> draws = DealDraws(4242, LevelColourCounts[1]);
    const auto rows = board(4242, 1);
    // Cell i holds the i-th draw, in row-major order from the top left.
    for (int i = 0; i < BoardCells; ++i)
        ASSERT_EQ(rows[i / BoardColumns][i % BoardColumns], '0' + draws[i]) << "cell " << i;
}

// PlayDeal covers one NewGame only. The next deal takes its number from the thread's generator,
// read just before that deal.
TEST_F(DealTest, OnlyTheNextBoardIsTheChosenDeal) {
    Zarnik game(nullptr, BoardType::squares);
    game.PlayDeal({7, std::nullopt});
    game.NewGame(false);
    EXPECT_EQ(game.Deal()->number, 7u);
    const uint32_t before = Random::State();
    game.NewGame(false);
    EXPECT_EQ(game.Deal()->number, before);
}

// The click adds the move to the game file, and FinishGame turns the game file into the replay,
// carrying its side record with it.
TEST_F(DealTest, TheGameFileKeepsItsFormatAndTheSideRecordFollowsItToTheReplay) {
    std::vector<std::string> log;
    TestGame game(std::make_unique<FakePresenter>(log));
    game.PlayDeal({4242, CalendarDate{2026, 12, 17}});
    ASSERT_TRUE(game.NewGame(false));
    EXPECT_NE(std::find(log.begin(), log.end(), "ShowDeal 4242"), log.end());
    const int pair = FirstPairCell(game);
    ASSERT_GE(pair, 0);
    ClickCell(game, pair);
    game.FinishGame();

    // The deal number goes into the side record and not into the game file. The file is an 8-byte
    // header, 2 bytes for each of the 289 cells' draws, and 8 bytes for the one click.
    EXPECT_EQ(fs::file_size(ReplayFile()), 8u + 578u + 8u);
    EXPECT_EQ(Text(CurrentRecord()), "{\"deal\":4242,\"daily\":\"2026-12-17\"}\n");
    EXPECT_EQ(Text(ReplayRecord()), Text(CurrentRecord()));
    // ReadDealRecord is given the .dat path and finds the side record next to it.
    const std::optional<DealRecord> record = ReadDealRecord(ReplayFile());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->number, 4242u);
    EXPECT_EQ(record->daily, (CalendarDate{2026, 12, 17}));
}

// The record read back after Flush is accepted. Each stranger is refused: another number, a
// negative, a quoted number, text that is not JSON, a missing field, and a month of 13. A removed
// record also reads as none.
TEST_F(DealTest, ASideRecordThatDoesNotDealTheFilesBoardIsNotBelieved) {
    Zarnik game(nullptr, BoardType::squares);
    game.PlayDeal({4242, std::nullopt});
    ASSERT_TRUE(game.NewGame(false));
    game.Store().Flush();
    ASSERT_TRUE(ReadDealRecord(CurrentFile()));
    for (const char* stranger : {"{\"deal\":4243}", "{\"deal\":-1}", "{\"deal\":\"4242\"}", "not json", "{}",
                                 "{\"deal\":4242,\"daily\":\"2026-13-01\"}"}) {
        std::ofstream(CurrentRecord()) << stranger;
        EXPECT_FALSE(ReadDealRecord(CurrentFile())) << stranger;
    }
    fs::remove(CurrentRecord());
    EXPECT_FALSE(ReadDealRecord(CurrentFile()));
}

TEST_F(DealTest, TheSavedGameKeepsTheNumberAcrossAResume) {
    {
        Zarnik game(nullptr, BoardType::squares);
        game.PlayDeal({99, CalendarDate{2027, 1, 2}});
        game.NewGame(false);
        // SaveState inside the scope leaves the saved game in the configuration for the later
        // Resume.
        game.SaveState();
    }
    std::vector<std::string> log;
    Zarnik resumed(std::make_unique<FakePresenter>(log), BoardType::squares);
    ASSERT_TRUE(resumed.Resume());
    ASSERT_TRUE(resumed.Deal());
    EXPECT_EQ(resumed.Deal()->number, 99u);
    EXPECT_EQ(resumed.Deal()->daily, (CalendarDate{2027, 1, 2}));
    // Resume tells the presenter about the restored deal as its last call.
    EXPECT_EQ(log.back(), "ShowDeal 99");
    // A game saved before deals were numbered resumes without one.
    config.SetString("ZarnikSquares.Deal", "");
    Zarnik old(nullptr, BoardType::squares);
    ASSERT_TRUE(old.Resume());
    EXPECT_FALSE(old.Deal());
}

TEST_F(DealTest, TheSummaryCountsTheGameAndSurvivesAResume) {
    Level = 0;
    TestGame game;
    game.PlayDeal({4242, std::nullopt});
    ASSERT_TRUE(game.NewGame(false));
    int biggest = 0;
    for (int i = 0; i < 3; ++i) {
        const int cell = FirstPairCell(game);
        ASSERT_GE(cell, 0);
        biggest = std::max(biggest, game.Board().GroupSize(cell));
        ClickCell(game, cell);
        // Each move is followed by 1.5 s of play, so the live game counts 3 × 1500 = 4500 ms.
        game.Tick(1500);
    }
    const GameSummary summary = game.Summary();
    EXPECT_EQ(summary.moves, 3);
    EXPECT_EQ(summary.biggestGroup, biggest);
    EXPECT_EQ(summary.timePlayedMs, 4500);
    int hearts = 0;
    // Hearts left counts every non-empty cell.
    for (int value : game.Field()->Cells()) hearts += value != EmptyCell;
    EXPECT_EQ(summary.heartsLeft, hearts);
    EXPECT_EQ(summary.coloursCleared, LevelColourCounts[0] - game.ColoursLeft());

    Zarnik resumed(nullptr, BoardType::squares);
    ASSERT_TRUE(resumed.Resume());
    const GameSummary again = resumed.Summary();
    EXPECT_EQ(again.moves, 3);
    EXPECT_EQ(again.biggestGroup, biggest);
    // The time up to each click is saved with that click: the third click was at 3000 ms. The last
    // 1500 ms came after it and was never saved.
    EXPECT_EQ(again.timePlayedMs, 3000) << "the time after the last saved move is not kept";
}

// Only plain digits are accepted, up to 4294967295. A sign, a leading space, a trailing letter, an
// empty text and any overflow give nothing.
TEST(DealNumber, ReadsPlainDecimalNumbersOfThirtyTwoBits) {
    const std::pair<const char*, std::optional<uint32_t>> cases[] = {
        {"0", 0u},       {"4242", 4242u}, {"4294967295", 4294967295u}, {"4294967296", std::nullopt},
        {"", std::nullopt}, {"-1", std::nullopt}, {"+5", std::nullopt}, {"12a", std::nullopt},
        {" 12", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseDealNumber(text), expected) << text;
}

TEST(DailyDeal, TheNumberIsTheDateAndEachDayHasItsOwn) {
    // The daily number is year · 10000 + month · 100 + day, so each day deals its own board.
    EXPECT_EQ(DailyDealNumber({2026, 12, 17}), 20261217u);
    EXPECT_NE(DealDraws(DailyDealNumber({2026, 12, 17}), 4), DealDraws(DailyDealNumber({2026, 12, 18}), 4));
    EXPECT_EQ(ParseDate("2026-12-17"), (CalendarDate{2026, 12, 17}));
    // ParseDate needs a two-digit month and day joined by dashes, a month from 1 to 12 and a day
    // of at most 31.
    for (const char* bad : {"2026-12-7", "2026/12/17", "2026-00-17", "2026-12-32", "x"})
        EXPECT_FALSE(ParseDate(bad)) << bad;
}

}  // namespace

namespace {

// Scores are grouped by thousands with spaces. Zero hearts reads as a cleared board and one heart
// is singular. A missing deal drops the deal name.
TEST(ResultLine, NamesTheBoardTheLevelAndHowItEnded) {
    const DealRecord deal{4242, std::nullopt};
    const DealRecord daily{20261217, CalendarDate{2026, 12, 17}};
    // With an address, the line ends with that address and a fragment naming the deal and level,
    // or "daily" alone for a daily deal; any fragment already in the address is replaced.
    const struct {
        SharedResult result;
        const char* address;
        const char* line;
    } cases[] = {
        {{deal, 0, 12340, 0}, "", "Rubello deal 4242, Novice: 12 340 points, board cleared"},
        {{deal, 2, 1234567, 1}, "", "Rubello deal 4242, Master: 1 234 567 points, 1 heart left"},
        {{daily, 1, 990, 17}, "", "Rubello daily deal 2026-12-17, Expert: 990 points, 17 hearts left"},
        {{std::nullopt, 0, 100, 3}, "", "Rubello, Novice: 100 points, 3 hearts left"},
        {{deal, 0, 12340, 0}, "https://example.org/rubello/",
         "Rubello deal 4242, Novice: 12 340 points, board cleared https://example.org/rubello/#deal=4242&level=0"},
        {{daily, 2, 50, 2}, "https://example.org/play#old",
         "Rubello daily deal 2026-12-17, Master: 50 points, 2 hearts left https://example.org/play#daily"},
    };
    for (const auto& c : cases) EXPECT_EQ(ResultLine(c.result, c.address), c.line);
}

}  // namespace
