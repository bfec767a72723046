// The game session: moves and scoring, the end of a game, saving and resuming, the game file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "game/game_fakes.h"

using namespace rubello;
using namespace rubello::testing;
namespace fs = std::filesystem;

namespace {

using Strings = std::vector<std::string>;

// Only names the GameTest fixture for these tests and adds no members of its own, so every test
// here runs on GameTest's helpers and shared state such as config, Level and NewGameNeeded.
class ZarnikTest : public GameTest {};

// A Novice board with no two same-coloured neighbours: colours 0 and 1 in a checkerboard.
std::deque<int> CheckerboardDraws() {
    std::deque<int> draws;
    // Cell i gets the parity of its column plus its row. Two neighbours differ by one in exactly
    // one of these, so they always get different colours. For example, cell BoardColumns + 1 (row
    // 1, column 1) gets (1 + 1) % 2 = 0, and both cell 1 and cell BoardColumns get 1.
    for (int i = 0; i < BoardCells; ++i) draws.push_back((i % BoardColumns + i / BoardColumns) % 2);
    return draws;
}

TEST_F(ZarnikTest, MoveScoresItsProgression) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int clicks;  // clicks on the first pair cell, one after another
        int score;
    };
    // Each case's expected score fits 10 points for the first heart, 20 for the second, and so on:
    // a pair is 10 + 20 = 30, three is 60, ten is 10 × 55 = 550, and two separate pairs are 30 +
    // 30. The extra 0 elsewhere in each board keeps colour 0 in play, so no clear doubles the
    // score and four colours stay left.
    const Case cases[] = {
        {"pair", {"00.0", "1232"}, 1, 30},
        {"three", {"000.0", "12123"}, 1, 60},
        {"two pairs in two moves", {"00100", "23232", "0"}, 2, 60},
        {"ten", {"0000000000", "1212121213", "0"}, 1, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored board, a score of 0 and the colour list {0, 1, 2, 3} are written to config
        // for Resume to read back.
        StoreGame(c.rows, 0, {0, 1, 2, 3});
        TestGame game;
        ASSERT_TRUE(game.Resume());
        // Each click must land while the game is waiting. A click during a move would be dropped,
        // and the case would then score too little.
        for (int i = 0; i < c.clicks; ++i) {
            ASSERT_EQ(game.State(), GameState::awaitingClick);
            ClickCell(game, CellOf(game, 0));
        }
        EXPECT_EQ(game.Score(), c.score);
        EXPECT_EQ(game.ColoursLeft(), 4);
    }
}

TEST_F(ZarnikTest, ClearingAColourDoublesTheScoreWithTheMovesPoints) {
    StoreGame({"0011", "2323"}, 100, {0, 1, 2, 3});
    TestGame game;
    ASSERT_TRUE(game.Resume());
    ClickCell(game, 0);
    // The pair's 30 points raise 100 to 130, and clearing colour 0 then doubles the whole score to
    // 260.
    EXPECT_EQ(game.Score(), 260);
    // The last colour in play takes the cleared colour's position.
    EXPECT_EQ(game.ColoursLeft(), 3);
    EXPECT_EQ((std::vector<int>(game.Colours().begin(), game.Colours().begin() + 3)),
              (std::vector<int>{3, 1, 2}));
    // The reordered colour list and the doubled score are both written to config by the end of the
    // move.
    EXPECT_EQ(config.GetIntArray("ZarnikSquares.ColorsLeft"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(config.GetInt("ZarnikSquares.Score", -1), 260);
    EXPECT_EQ(game.State(), GameState::awaitingClick);
}

TEST_F(ZarnikTest, IgnoredClicksChangeNothing) {
    StoreGame({"001", "2.3"}, 40, {0, 1, 2, 3});
    TestGame game;
    ASSERT_TRUE(game.Resume());
    auto fileBefore = Bytes(CurrentFile());
    const std::pair<int, int> clicks[] = {
        {13, PixelY(0)},           // the board's left edge is outside
        {PixelX(0), 556},          // the bottom edge too
        {PixelX(18), PixelY(18)},  // an empty cell
        {PixelX(2), PixelY(2)},    // a lone heart
        {700, 300},                // beside the board
    };
    for (auto [x, y] : clicks) {
        EXPECT_FALSE(game.AcceptsClick(x, y)) << x << "," << y;
        game.OnClick(x, y);
    }
    EXPECT_EQ(game.Score(), 40);
    EXPECT_EQ(game.State(), GameState::awaitingClick);
    // A stored row shorter than the board is padded with empty cells: "001" becomes a 17-cell row
    // with "." from column 3 on.
    EXPECT_EQ(Picture(game)[0], "001..............");
    game.Store().Flush();
    EXPECT_EQ(Bytes(CurrentFile()), fileBefore);
}

TEST_F(ZarnikTest, MoveWithAViewWaitsForItsReportsAndScoresTheSame) {
    StoreGame({"0011", "2323"}, 100, {0, 1, 2, 3});
    std::vector<std::string> log;
    // The true flag makes the presenter hold the move until the board reports each step. The state
    // then stays at bursting instead of finishing inside ClickCell.
    TestGame game(std::make_unique<FakePresenter>(log, true));
    ASSERT_TRUE(game.Resume());
    ClickCell(game, 0);
    EXPECT_EQ(game.State(), GameState::bursting);
    EXPECT_EQ(game.HeartsBurst(), 2);
    // Cell 2 keeps colour 1, which shows that OnClick drops clicks while the move is still
    // bursting.
    ClickCell(game, 2);  // no click while the move plays
    EXPECT_EQ(game.Board().Cells()[2], 1);
    // Until the move is complete, it is neither saved nor in the game file.
    EXPECT_EQ(config.GetInt("ZarnikSquares.Score", -1), 100);
    // The game was resumed from config and no game file leads to it, so nothing has been written
    // to the file yet.
    EXPECT_TRUE(Bytes(CurrentFile()).empty());

    // Each burst report adds that heart's points as it comes: 100 + 10 = 110, then + 20 = 130.
    game.Board().NotifyHeartBurst();
    game.Board().NotifyHeartBurst();
    EXPECT_EQ(game.Score(), 130);
    // The doubling for the cleared colour is applied only when the burst is reported done, turning
    // 130 into 260.
    game.Board().NotifyBurstDone();
    EXPECT_EQ(game.Score(), 260);
    EXPECT_EQ(game.State(), GameState::shiftingUp);
    // The loop is capped at 20 reports, so a board that never settles fails the next check instead
    // of hanging the test.
    for (int pass = 0; pass < 20 && game.State() != GameState::awaitingClick; ++pass) {
        game.Board().NotifyShiftDone();
    }
    EXPECT_EQ(game.State(), GameState::awaitingClick);
    EXPECT_EQ(config.GetInt("ZarnikSquares.Score", -1), 260);
    EXPECT_TRUE(Bytes(CurrentFile()).empty()) << "no game file leads to this game: none is recorded";
    // The score counter showed each heart's points, then the doubled total from a reset.
    std::vector<std::string> scores;
    std::copy_if(log.begin(), log.end(), std::back_inserter(scores),
                 [](const std::string& s) { return s.rfind("ShowScore", 0) == 0; });
    EXPECT_EQ(scores, Strings({"ShowScore 0 1", "ShowScore 0 1", "ShowScore 100 0", "ShowScore 110 0",
                               "ShowScore 130 0", "ShowScore 0 1", "ShowScore 260 0"}));
    // The doubling is shown once, after the doubled total.
    const auto doubled = std::find(log.begin(), log.end(), "ScoreDoubled");
    ASSERT_NE(doubled, log.end());
    EXPECT_EQ(std::count(log.begin(), log.end(), "ScoreDoubled"), 1);
    // The doubling is announced only after the doubled total has been shown, never before it.
    EXPECT_EQ(*std::prev(doubled), "ShowScore 260 0");
}

TEST_F(ZarnikTest, WholeGamePlayedByClicksIsRecordedAndHandedOn) {
    std::vector<std::string> log;
    auto game = std::make_unique<TestGame>(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(game->NewGame(false));
    ASSERT_EQ(game->State(), GameState::awaitingClick);
    EXPECT_EQ(fs::file_size(CurrentFile()), 8u + 578u);
    EXPECT_EQ(log.front(), "ShowLevel 0");
    EXPECT_TRUE(gameSaved);

    int moves = 0;
    int score = 0;
    while (game->State() == GameState::awaitingClick) {
        int cell = FirstPairCell(*game);
        ASSERT_GE(cell, 0);
        ClickCell(*game, cell);
        ++moves;
        // Every legal move must raise the score. A move that scored nothing would mean the click
        // had no effect.
        ASSERT_GT(game->Score(), score);
        score = game->Score();
        if (game->State() == GameState::awaitingClick) {
            // Saved and flushed at the end of every move that leaves the game running.
            EXPECT_EQ(fs::file_size(CurrentFile()), 8u + 578u + 8u * moves);
            EXPECT_EQ(config.GetInt("ZarnikSquares.Score", -1), score);
        }
    }
    ASSERT_EQ(game->State(), GameState::noMovesLeft);
    EXPECT_EQ(FirstPairCell(*game), -1);

    // The first tick after the last move enters the game-over pause and plays its sound.
    game->Tick(10);
    EXPECT_EQ(game->State(), GameState::gameOverPause);
    EXPECT_EQ(log.back(), "PlayGameOver");
    // After GameOverPause more the replay file still does not exist. One further tick ends the
    // pause, opens the result screen and writes the replay.
    game->Tick(GameOverPause);
    EXPECT_FALSE(fs::exists(ReplayFile()));
    game->Tick(1);
    EXPECT_EQ(log.back(), "OpenResultScreen");
    EXPECT_EQ(NewGameNeeded[0], 1);
    EXPECT_EQ(fs::file_size(ReplayFile()), 8u + 578u + 8u * moves);
    EXPECT_EQ(Bytes(ReplayFile()), Bytes(CurrentFile()));
    // The result screen takes over: the finished game does not finish again.
    game->Tick(GameOverPause + 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenResultScreen"), 1);
    EXPECT_EQ(game->Score(), score);
}

TEST_F(ZarnikTest, BoardWithoutAPairEndsAtOnceAndDealsAgain) {
    std::vector<std::string> log;
    TestGame game(std::make_unique<FakePresenter>(log));
    // The checkerboard draws make the new board pairless, so NewGame ends it at once with all four
    // colours still in play.
    game.draws = CheckerboardDraws();
    ASSERT_TRUE(game.NewGame(false));
    EXPECT_EQ(game.State(), GameState::noMovesLeft);
    EXPECT_EQ(game.ColoursLeft(), 4);
    game.Tick(1);
    // With a score of 0 the pause ends in a new deal instead of the result screen.
    game.Tick(GameOverPause + 1);
    // No points: no result screen, a new board at once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenResultScreen"), 0);
    EXPECT_EQ(game.State(), GameState::awaitingClick);
    std::vector<std::string> checkerboard(BoardRows);
    for (int r = 0; r < BoardRows; ++r) {
        for (int c = 0; c < BoardColumns; ++c) checkerboard[r] += static_cast<char>('0' + (r + c) % 2);
    }
    EXPECT_NE(Picture(game), checkerboard);
    // The replay holds only the pairless deal, with no move bytes after it.
    EXPECT_EQ(fs::file_size(ReplayFile()), 8u + 578u);
}

TEST_F(ZarnikTest, NewBoardUsesTheLevelsColours) {
    for (int level : {0, 1, 2}) {
        Level = level;
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        std::vector<int> ids;
        int occupied = 0;
        EXPECT_EQ(game.Field()->DistinctColours(ids, occupied), game.ColourCount());
        // Level 0, 1 and 2 use colour ids up to 3, 4 and 5, and every cell of the new board is
        // filled.
        EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 3 + level);
        EXPECT_EQ(occupied, BoardCells);
        auto file = Bytes(CurrentFile());
        ASSERT_GE(file.size(), 4u);
        // The game file's first byte records the level the board was dealt for.
        EXPECT_EQ(file[0], level);
    }
}

TEST_F(ZarnikTest, EmptyBoardEndsWithNoColoursLeft) {
    StoreGame({"00"}, 0, {0, 1, 2, 3});
    TestGame game;
    ASSERT_TRUE(game.Resume());
    // The single pair clears the whole board: 30 points doubled to 60, and no colours left.
    ClickCell(game, 0);
    EXPECT_EQ(game.State(), GameState::noMovesLeft);
    EXPECT_EQ(game.ColoursLeft(), 0);
    EXPECT_TRUE(game.AllColoursCleared());
    EXPECT_EQ(game.Score(), 60);

    StoreGame({"001", "2.3"}, 0, {0, 1, 2, 3});
    TestGame isolated;
    ASSERT_TRUE(isolated.Resume());
    // After the pair bursts, 1, 2 and 3 stand alone. No move is left, yet three colours remain, so
    // this is not a full clear.
    ClickCell(isolated, 0);
    EXPECT_EQ(isolated.State(), GameState::noMovesLeft);
    EXPECT_EQ(isolated.ColoursLeft(), 3);
}

TEST_F(ZarnikTest, SavedGameResumesWhereItStopped) {
    Level = 1;
    // Fixing the seed makes the deal and the first six moves repeat on every run.
    Random::Seed(77);
    std::vector<std::string> board;
    std::array<int, ColourSlots> colours{};
    int score = 0, coloursLeft = 0;
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        for (int i = 0; i < 6 && game.State() == GameState::awaitingClick; ++i) {
            ClickCell(game, FirstPairCell(game));
        }
        ASSERT_EQ(game.State(), GameState::awaitingClick);
        board = Picture(game);
        colours = game.Colours();
        score = game.Score();
        coloursLeft = game.ColoursLeft();
    }
    auto file = Bytes(CurrentFile());
    TestGame resumed;
    ASSERT_TRUE(resumed.Resume());
    EXPECT_EQ(resumed.State(), GameState::awaitingClick);
    EXPECT_EQ(Picture(resumed), board);
    EXPECT_EQ(resumed.Score(), score);
    EXPECT_EQ(resumed.ColoursLeft(), coloursLeft);
    // Only the first coloursLeft entries of the colour array are compared; the slots after them
    // are not restored.
    EXPECT_TRUE(std::equal(colours.begin(), colours.begin() + coloursLeft, resumed.Colours().begin()));

    // Its next move is appended to the interrupted game's file.
    ClickCell(resumed, FirstPairCell(resumed));
    auto appended = Bytes(CurrentFile());
    // The resumed move appends exactly one 8-byte move record and leaves the earlier bytes
    // unchanged.
    ASSERT_EQ(appended.size(), file.size() + 8);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), appended.begin()));
}

TEST_F(ZarnikTest, ResumeReadsTheStoredKeysByTheirRules) {
    struct Case {
        const char* name;
        int level;
        std::vector<std::pair<std::string, int>> ints;
        std::vector<int> coloursLeftList;
        int score, coloursLeft, maxLeft, left;
    };
    // In these cases an absent or out-of-range value falls back to the level's own value. For
    // example, at level 1 a ColorLeft of 9 becomes 5, while at level 0 a MaxLeft and Left of 9 are
    // both cut to 3.
    const Case cases[] = {
        {"defaults at Master", 2, {}, {}, 0, 2, 1, 1},
        {"negative score counts as 0", 0, {{".Score", -5}}, {}, 0, 4, 1, 1},
        {"no colours left restores all", 0, {{".ColorLeft", 0}}, {}, 0, 4, 1, 1},
        {"too many colours restores the level's", 1, {{".ColorLeft", 9}, {".MaxLeft", 2}}, {}, 0, 5, 2, 2},
        {"kept colours and allowances",
         0,
         {{".Score", 70}, {".ColorLeft", 3}, {".MaxLeft", 2}, {".Left", 1}},
         {3, 1, 2},
         70,
         3,
         2,
         1},
        {"allowance above the level's is cut",
         0,
         {{".ColorLeft", 3}, {".MaxLeft", 9}, {".Left", 9}},
         {},
         0,
         3,
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing an empty text clears every key, so no value from the case before leaks into this
        // one.
        config.Parse("");
        Level = c.level;
        config.SetIntArray("ZarnikSquares.Field", std::vector<int>{0, 0});
        for (const auto& [key, value] : c.ints) config.SetInt("ZarnikSquares" + key, value);
        if (!c.coloursLeftList.empty()) config.SetIntArray("ZarnikSquares.ColorsLeft", c.coloursLeftList);
        TestGame game;
        ASSERT_TRUE(game.Resume());
        EXPECT_EQ(game.Score(), c.score);
        EXPECT_EQ(game.ColoursLeft(), c.coloursLeft);
        EXPECT_EQ(game.MaxLeft(), c.maxLeft);
        EXPECT_EQ(game.Left(), c.left);
        for (size_t i = 0; i < c.coloursLeftList.size(); ++i)
            EXPECT_EQ(game.Colours()[i], c.coloursLeftList[i]);
    }
}

TEST_F(ZarnikTest, ResumeFailsOnColoursItCannotHold) {
    const std::vector<int> lists[] = {
        {0, 4},  // not a Novice colour
        {0, -1},
        {0, 1, 2, 3, 0, 1, 2},  // more entries than colour positions
    };
    for (const auto& list : lists) {
        // The empty list is overwritten on the next line, so only the bad list decides the
        // outcome.
        StoreGame({"00"}, 10, {});
        config.SetIntArray("ZarnikSquares.ColorsLeft", list);
        TestGame game;
        // Resume reports the failure instead of clamping the list, and the caller then falls back
        // to NewGame.
        EXPECT_FALSE(game.Resume());
        // The main screen's fallback deals a new game.
        ASSERT_TRUE(game.NewGame(false));
        EXPECT_EQ(game.State(), GameState::awaitingClick);
        EXPECT_EQ(game.Score(), 0);
    }
}

TEST_F(ZarnikTest, ResumeStartsAfreshWhenNothingIsToResume) {
    // A finished game is not resumed.
    StoreGame({"00"}, 10, {0, 1, 2, 3});
    NewGameNeeded[0] = 1;
    TestGame finished;
    ASSERT_TRUE(finished.Resume());
    EXPECT_EQ(finished.Score(), 0);
    // Cell 5 was never part of the stored two-cell board. A filled cell 5 therefore shows a newly
    // dealt board.
    EXPECT_NE(finished.Field()->Cells()[5], EmptyCell);
    EXPECT_EQ(fs::file_size(CurrentFile()), 8u + 578u);

    // Nor is a game without a stored board.
    config.Parse("");
    NewGameNeeded[0] = 0;
    config.SetInt("ZarnikSquares.Score", 10);
    TestGame noBoard;
    ASSERT_TRUE(noBoard.Resume());
    EXPECT_EQ(noBoard.Score(), 0);
    auto dealt = Picture(noBoard);
    // A fresh deal fills every cell, so no row of the picture can be all empty.
    EXPECT_EQ(std::count(dealt.begin(), dealt.end(), std::string(17, '.')), 0);

    // A stored board without a pair ends at once.
    StoreGame({"0101", "1010"}, 90, {0, 1, 2, 3});
    std::vector<std::string> log;
    TestGame stuck(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(stuck.Resume());
    EXPECT_EQ(stuck.State(), GameState::noMovesLeft);
    stuck.Tick(1);
    stuck.Tick(GameOverPause + 1);
    EXPECT_EQ(log.back(), "OpenResultScreen");
}

TEST_F(ZarnikTest, BannerPulsesOverHiddenHearts) {
    std::vector<std::string> log;
    TestGame game(std::make_unique<FakePresenter>(log, true));
    ASSERT_TRUE(game.NewGame(false));
    log.clear();
    game.View().requests.clear();
    game.ShowBanner(true);
    EXPECT_TRUE(game.bannerShown);
    int x = 0, y = 0;
    game.BannerOrigin(x, y);
    // The banner is centred on the square 543 pixels wide that starts at 13: 13 + 233 / 2 = 129
    // across and 13 + 426 / 2 = 226 down.
    EXPECT_EQ(x, 13 + (543 - 310) / 2);
    EXPECT_EQ(y, 13 + (543 - 117) / 2);
    EXPECT_EQ(log, Strings({"ShowBanner 1 129 226", "TickScreen 100", "Redraw"}));
    EXPECT_EQ(game.View().requests, Strings({"HideHearts 1"}));

    // The board stands still while the banner is up; the banner fades in, ten steps a pulse.
    log.clear();
    game.View().requests.clear();
    // Thirty ticks give thirty level changes. The level starts at 10, reaches 255 at index 25,
    // then drops by 10 to 245.
    for (int i = 0; i < 30; ++i) game.Tick(26);
    const auto& requests = game.View().requests;
    // No Tick request reaches the view while the banner is up, so the hearts beneath it stay
    // still.
    EXPECT_EQ(std::count(requests.begin(), requests.end(), "Tick"), 0);
    std::vector<std::string> levels;
    std::copy_if(log.begin(), log.end(), std::back_inserter(levels),
                 [](const std::string& s) { return s.rfind("SetBannerLevel", 0) == 0; });
    ASSERT_EQ(levels.size(), 30u);
    EXPECT_EQ(levels[0], "SetBannerLevel 10");
    EXPECT_EQ(levels[25], "SetBannerLevel 255");
    EXPECT_EQ(levels[26], "SetBannerLevel 245");

    log.clear();
    game.ShowBanner(false);
    game.ShowBanner(false);
    EXPECT_FALSE(game.bannerShown);
    EXPECT_EQ(log, Strings({"ShowBanner 0 129 226", "TickScreen 100", "Redraw"}));
    game.Tick(1);
    // Once the banner is down, ticks reach the view again.
    EXPECT_EQ(game.View().requests.back(), "Tick");
}

}  // namespace
