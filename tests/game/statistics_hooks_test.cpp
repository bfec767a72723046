// The player's games enter the per-level statistics: starts, hearts burst, ends and cleared
// boards; the demo, replays and headless games never do.
#include <gtest/gtest.h>

#include <memory>

#include "game/game_fakes.h"
#include "persistence/game_statistics.h"

using namespace rubello;
using namespace rubello::testing;

namespace {

class StatisticsHooksTest : public GameTest {
protected:
    // Clicks the first pair until the game is over, then lets the game-over pause run out.
    // Returns the hearts the moves burst.
    static int PlayToTheEnd(TestGame& game) {
        int hearts = 0;
        while (game.State() == GameState::awaitingClick) {
            ClickCell(game, FirstPairCell(game));
            hearts += game.HeartsBurst();
        }
        game.Tick(1);
        game.Tick(GameOverPause + 1);
        return hearts;
    }
    std::vector<std::string> log;
};

// The level's counts of games, scores and hearts alone; the summaries' bests are the deal
// tests' to check.
LevelStatistics CountsOf(const LevelStatistics& stats) {
    LevelStatistics counts;
    counts.gamesStarted = stats.gamesStarted;
    counts.gamesFinished = stats.gamesFinished;
    counts.boardsCleared = stats.boardsCleared;
    counts.bestScore = stats.bestScore;
    counts.totalScore = stats.totalScore;
    counts.heartsBurst = stats.heartsBurst;
    return counts;
}

TEST_F(StatisticsHooksTest, CountsThePlayersStartsMovesEndsAndClearedBoards) {
    Level = 1;
    TestGame game(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(game.NewGame(false));
    EXPECT_EQ(ReadLevelStatistics(config, 1), (LevelStatistics{1, 0, 0, 0, 0, 0}));
    const int hearts = PlayToTheEnd(game);
    const int score = game.Score();
    ASSERT_GT(score, 0);
    EXPECT_EQ(CountsOf(ReadLevelStatistics(config, 1)), (LevelStatistics{1, 1, 0, score, score, hearts}));

    // A resumed game is no new start; its moves and its end count, and it leaves an empty board.
    StoreGame({"00"}, 100, {0, 1, 2, 3, 4});
    NewGameNeeded.fill(0);
    TestGame resumed(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(resumed.Resume());
    EXPECT_EQ(PlayToTheEnd(resumed), 2);
    EXPECT_EQ(CountsOf(ReadLevelStatistics(config, 1)),
              (LevelStatistics{1, 2, 1, std::max(score, 260), score + 260, hearts + 2}));
    EXPECT_EQ(ReadLevelStatistics(config, 0), LevelStatistics{});
    EXPECT_EQ(ReadLevelStatistics(config, 2), LevelStatistics{});
}

TEST_F(StatisticsHooksTest, AMoveCountsWhenItIsSavedOrEndsTheGame) {
    TestGame game(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(game.NewGame(false));
    int saved = 0;
    for (;;) {
        ClickCell(game, FirstPairCell(game));
        if (game.State() != GameState::awaitingClick) break;
        saved += game.HeartsBurst();
    }
    // A quit during the game-over pause resumes the game before its last move, which is then
    // played again: until the game ends, that move must not have counted.
    EXPECT_EQ(ReadLevelStatistics(config, 0).heartsBurst, saved);
    game.Tick(1);
    game.Tick(GameOverPause + 1);
    EXPECT_EQ(ReadLevelStatistics(config, 0).heartsBurst, saved + game.HeartsBurst());
}

TEST_F(StatisticsHooksTest, UndoAndRedoCountEachClickOnce) {
    TestGame game(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(game.NewGame(false));
    ClickCell(game, FirstPairCell(game));
    int hearts = game.HeartsBurst();
    ASSERT_TRUE(game.Undo());
    ASSERT_TRUE(game.Redo());
    ASSERT_TRUE(game.Undo());
    // A new move after an undo is a click of its own.
    ClickCell(game, FirstPairCell(game));
    hearts += game.HeartsBurst();
    EXPECT_EQ(ReadLevelStatistics(config, 0), (LevelStatistics{1, 0, 0, 0, 0, hearts}));
}

TEST_F(StatisticsHooksTest, DemoReplaysAndHeadlessGamesCountNothing) {
    {
        TestGame headless;
        ASSERT_TRUE(headless.NewGame(false));
        PlayToTheEnd(headless);
    }
    {
        demoRunning = true;
        TestGame shown(std::make_unique<FakePresenter>(log));
        ASSERT_TRUE(shown.NewGame(false));
        PlayToTheEnd(shown);
        demoRunning = false;
    }
    for (const auto& [key, value] : config.GetEntries()) EXPECT_EQ(key.rfind("Game.Statistics", 0), std::string::npos) << key;
}

}  // namespace
