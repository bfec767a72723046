// Per-level statistics: counting, the stored keys, damaged values and the average.
#include "persistence/game_statistics.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace rubello {
namespace {

// Three starts, four bursts and three finishes on level 1 must add up to the expected figures, and
// the single start on level 2 must stay in its own block.
TEST(StatisticsTest, CountsEachLevelApartAndSurvivesTheTextFormat) {
    OConfig tree;
    for (int i = 0; i < 3; ++i) CountGameStarted(tree, 1);
    CountHeartsBurst(tree, 1, 12);
    CountHeartsBurst(tree, 1, 0);
    // A negative burst adds nothing, so the hearts total is 12 + 0 + 289 = 301.
    CountHeartsBurst(tree, 1, -4);
    CountHeartsBurst(tree, 1, 289);
    CountGameFinished(tree, 1, 2601, true);
    CountGameFinished(tree, 1, 400, false);
    CountGameFinished(tree, 1, -5, false);  // counted as a game with no points
    CountGameStarted(tree, 2);

    // In field order: 3 started, 3 finished, 1 finished with the flag set, best 2601, total 2601 +
    // 400 + 0 = 3001, and 301 hearts.
    LevelStatistics expert{3, 3, 1, 2601, 3001, 301};
    EXPECT_EQ(ReadLevelStatistics(tree, 1), expert);
    EXPECT_EQ(expert.AverageScore(), 1000);  // rounded down from 1000.33
    // A level that was never counted reads as all zeros.
    EXPECT_EQ(ReadLevelStatistics(tree, 0), LevelStatistics{});
    EXPECT_EQ(ReadLevelStatistics(tree, 2), (LevelStatistics{1, 0, 0, 0, 0, 0}));
    // With no finished games the average is 0 instead of a division by zero.
    EXPECT_EQ(LevelStatistics{}.AverageScore(), 0);

    // Each level keeps its own block beside the other keys of the game.
    EXPECT_EQ(tree.GetInt("Game.Statistics.Level1.GamesStarted", -1), 3);
    // Each figure sits under Game.Statistics.LevelN followed by its own name.
    EXPECT_EQ(tree.GetInt("Game.Statistics.Level1.HeartsBurst", -1), 301);
    OConfig reread;
    // Serializing and parsing again must give back the same figures, so the counts survive a save
    // and a load.
    ASSERT_TRUE(reread.Parse(tree.Serialize()));
    EXPECT_EQ(ReadLevelStatistics(reread, 1), expert);
    EXPECT_EQ(ReadLevelStatistics(reread, 2), ReadLevelStatistics(tree, 2));
}

// Each stored text must read as 0: a negative count, a sign, a trailing suffix, hex, a quoted
// string, a list and a number past the 64-bit range.
TEST(StatisticsTest, DamagedValuesReadAsZeroAndCountingGoesOnFromThere) {
    for (const char* stored : {"abc", "-5", "+7", "12abc", "0x1F", "\"7\"", "[7]", "99999999999999999999"}) {
        OConfig tree;
        // The nested Game, Statistics and Level0 blocks are the text form of the dotted keys.
        ASSERT_TRUE(tree.Parse(std::string("Game = {\n\tStatistics = {\n\t\tLevel0 = {\n\t\t\tGamesStarted=") +
                               stored + "\n\t\t\tBestScore=900\n\t\t}\n\t}\n}\n"))
            << stored;
        // The damage stays in its own key: the valid BestScore beside it still reads 900.
        EXPECT_EQ(ReadLevelStatistics(tree, 0), (LevelStatistics{0, 0, 0, 900, 0, 0})) << stored;
        // Counting starts again from the zero that was read, so one start gives 1 whatever was
        // stored.
        CountGameStarted(tree, 0);
        EXPECT_EQ(ReadLevelStatistics(tree, 0).gamesStarted, 1) << stored;
    }
    OConfig tree;
    // A best score above the 32-bit range must be kept whole, and a later finish of 5 must not
    // replace it.
    tree.SetInt64(StatisticsKey(2, "BestScore"), 12345678901LL);
    CountGameFinished(tree, 2, 5, false);
    EXPECT_EQ(ReadLevelStatistics(tree, 2).bestScore, 12345678901LL);
}

TEST(StatisticsTest, TheDailyBestIsKeptPerLevelForTheDayItWasPlayed) {
    OConfig tree;
    CountGameFinished(tree, 0, 900, false);
    // Two finishes on the same day keep the higher one, 500.
    CountDailyFinished(tree, 0, 20261217, 500);
    CountDailyFinished(tree, 0, 20261217, 300);
    CountDailyFinished(tree, 1, 20261217, 700);
    EXPECT_EQ(DailyBest(tree, 0, 20261217), 500);
    EXPECT_EQ(DailyBest(tree, 1, 20261217), 700);
    // A level with no daily finish reads 0.
    EXPECT_EQ(DailyBest(tree, 2, 20261217), 0);
    // Apart from the level's own figures.
    EXPECT_EQ(ReadLevelStatistics(tree, 0).bestScore, 900);
    // The next day starts afresh, even with a lower score; the day before is no longer asked for.
    CountDailyFinished(tree, 0, 20261218, 100);
    EXPECT_EQ(DailyBest(tree, 0, 20261218), 100);
    // Once a newer day is recorded for level 0, asking for the older day gives 0.
    EXPECT_EQ(DailyBest(tree, 0, 20261217), 0);
}

// Each summary carries moves, hearts left, colours cleared, biggest group and clear time, and each
// figure keeps its own maximum or minimum.
TEST(StatisticsTest, KeepsTheBestOfEachSummaryFigure) {
    OConfig tree;
    LevelStatistics none = ReadLevelStatistics(tree, 0);
    // -1 marks a minimum that has not been recorded yet, unlike the counts, which start at zero.
    EXPECT_EQ(none.fewestHeartsLeft, -1);
    EXPECT_EQ(none.fastestClearMs, -1);
    CountGameSummary(tree, 0, {30, 12, 1, 40, 90000});
    CountGameSummary(tree, 0, {25, 0, 4, 22, 300000});
    CountGameSummary(tree, 0, {41, 3, 2, 17, 20000});  // faster, but not a cleared board
    CountGameSummary(tree, 0, {19, 0, 4, 60, 200000});
    OConfig reread;
    ASSERT_TRUE(reread.Parse(tree.Serialize()));
    const LevelStatistics stats = ReadLevelStatistics(reread, 0);
    EXPECT_EQ(stats.mostMoves, 41);
    EXPECT_EQ(stats.fewestHeartsLeft, 0);
    EXPECT_EQ(stats.mostColoursCleared, 4);
    EXPECT_EQ(stats.biggestGroup, 60);
    // Only games that end with no hearts left count for the fastest clear. The 90000 and 20000
    // games had hearts left, so 200000 beats 300000.
    EXPECT_EQ(stats.fastestClearMs, 200000);
    EXPECT_EQ(ReadLevelStatistics(reread, 1), LevelStatistics{});
    // A damaged best reads as none, and the next game sets it afresh.
    tree.SetString(StatisticsKey(0, "FewestHeartsLeft"), "x");
    EXPECT_EQ(ReadLevelStatistics(tree, 0).fewestHeartsLeft, -1);
    // 9 becomes the best even though it is above the earlier 0, because the damaged value no
    // longer counts.
    CountGameSummary(tree, 0, {1, 9, 0, 2, 1000});
    EXPECT_EQ(ReadLevelStatistics(tree, 0).fewestHeartsLeft, 9);
}

// Levels -1, 3 and 7 lie outside 0 to 2, so no call writes any key, as the empty entry list shows.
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
    // Counting past the largest int64 stops at it: Max − 1 + 1000 and Max + 2 both read as Max,
    // and the average of one finished game is that total.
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
