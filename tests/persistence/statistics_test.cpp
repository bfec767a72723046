// Per-level statistics: counting, the stored keys, damaged values and the average.
#include "persistence/game_statistics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace rubello {
namespace {

TEST(StatisticsTest, CountsEachLevelApartAndSurvivesTheTextFormat) {
    OConfig tree;
    for (int i = 0; i < 3; ++i) CountGameStarted(tree, 1);
    CountHeartsBurst(tree, 1, 12);
    CountHeartsBurst(tree, 1, 0);
    CountHeartsBurst(tree, 1, -4);
    CountHeartsBurst(tree, 1, 289);
    CountGameFinished(tree, 1, 2601, true);
    CountGameFinished(tree, 1, 400, false);
    CountGameFinished(tree, 1, -5, false);  // counted as a game with no points
    CountGameStarted(tree, 2);

    LevelStatistics expert{3, 3, 1, 2601, 3001, 301};
    EXPECT_EQ(ReadLevelStatistics(tree, 1), expert);
    EXPECT_EQ(expert.AverageScore(), 1000);  // rounded down from 1000.33
    EXPECT_EQ(ReadLevelStatistics(tree, 0), LevelStatistics{});
    EXPECT_EQ(ReadLevelStatistics(tree, 2), (LevelStatistics{1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(LevelStatistics{}.AverageScore(), 0);

    // Each level keeps its own block beside the other keys of the game.
    EXPECT_EQ(tree.GetInt("Game.Statistics.Level1.GamesStarted", -1), 3);
    EXPECT_EQ(tree.GetInt("Game.Statistics.Level1.HeartsBurst", -1), 301);
    OConfig reread;
    ASSERT_TRUE(reread.Parse(tree.Serialize()));
    EXPECT_EQ(ReadLevelStatistics(reread, 1), expert);
    EXPECT_EQ(ReadLevelStatistics(reread, 2), ReadLevelStatistics(tree, 2));
}

TEST(StatisticsTest, DamagedValuesReadAsZeroAndCountingGoesOnFromThere) {
    for (const char* stored : {"abc", "-5", "+7", "12abc", "0x1F", "\"7\"", "[7]", "99999999999999999999"}) {
        OConfig tree;
        ASSERT_TRUE(tree.Parse(std::string("Game = {\n\tStatistics = {\n\t\tLevel0 = {\n\t\t\tGamesStarted=") +
                               stored + "\n\t\t\tBestScore=900\n\t\t}\n\t}\n}\n"))
            << stored;
        EXPECT_EQ(ReadLevelStatistics(tree, 0), (LevelStatistics{0, 0, 0, 900, 0, 0})) << stored;
        CountGameStarted(tree, 0);
        EXPECT_EQ(ReadLevelStatistics(tree, 0).gamesStarted, 1) << stored;
    }
    OConfig tree;
    tree.SetInt64(StatisticsKey(2, "BestScore"), 12345678901LL);
    CountGameFinished(tree, 2, 5, false);
    EXPECT_EQ(ReadLevelStatistics(tree, 2).bestScore, 12345678901LL);
}

TEST(StatisticsTest, IgnoresLevelsOutsideTheThreeAndStopsAtTheLargestCount) {
    OConfig tree;
    for (int level : {-1, 3, 7}) {
        CountGameStarted(tree, level);
        CountGameFinished(tree, level, 10, true);
        CountHeartsBurst(tree, level, 2);
        EXPECT_EQ(ReadLevelStatistics(tree, level), LevelStatistics{});
    }
    EXPECT_TRUE(tree.GetEntries().empty());

    constexpr int64_t Max = std::numeric_limits<int64_t>::max();
    tree.SetInt64(StatisticsKey(0, "TotalScore"), Max - 1);
    tree.SetInt64(StatisticsKey(0, "HeartsBurst"), Max);
    CountGameFinished(tree, 0, 1000, false);
    CountHeartsBurst(tree, 0, 2);
    LevelStatistics stats = ReadLevelStatistics(tree, 0);
    EXPECT_EQ(stats.totalScore, Max);
    EXPECT_EQ(stats.heartsBurst, Max);
    EXPECT_EQ(stats.AverageScore(), Max);
}

}  // namespace
}  // namespace rubello
