// Per-level statistics of the player's own games, kept in the configuration tree under keys of
// their own ("Game.Statistics.Level0.GamesStarted", ...), which older readers ignore.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/OConfig.h"

namespace rubello {

// Levels the statistics are kept for: 0 "Novice", 1 "Expert", 2 "Master".
inline constexpr int StatisticsLevels = 3;

// How one game went, as its summary tells it.
struct GameSummary {
    int moves = 0;           // moves that stand at the end
    int heartsLeft = 0;      // hearts left on the board
    int coloursCleared = 0;  // colours of the level with no heart left
    int biggestGroup = 0;    // hearts of the largest group burst
    int64_t timePlayedMs = 0;  // game time from the deal to the end, pauses of the window excluded

    bool BoardCleared() const { return heartsLeft == 0; }
};

// What the player did at one level. Counts only the player's games: never the demo, a replay
// or a resumed game's restart.
struct LevelStatistics {
    int64_t gamesStarted = 0;   // fresh boards dealt for the player
    int64_t gamesFinished = 0;  // games played to their end (no pair left, or no heart)
    int64_t boardsCleared = 0;  // finished games that left no heart on the board
    int64_t bestScore = 0;      // highest final score of a finished game
    int64_t totalScore = 0;     // sum of the final scores of the finished games
    int64_t heartsBurst = 0;    // hearts burst by the player's moves
    // The daily deal, apart from the rest: the day (YYYYMMDD, 0 before the first daily game
    // finished) and the best final score of that day's deal.
    int64_t dailyDay = 0;
    int64_t dailyBest = 0;
    // The best of each figure of the finished games' summaries; -1 where no game has given one
    // yet (the fewest hearts left before the first finished game, the fastest clear before the
    // first cleared board).
    int64_t mostMoves = 0;
    int64_t fewestHeartsLeft = -1;
    int64_t mostColoursCleared = 0;
    int64_t biggestGroup = 0;
    int64_t fastestClearMs = -1;

    // totalScore / gamesFinished, rounded down; 0 before the first finished game.
    int64_t AverageScore() const;

    bool operator==(const LevelStatistics&) const = default;
};

// The key of one figure of a level, e.g. StatisticsKey(1, "HeartsBurst").
std::string StatisticsKey(int level, const char* figure);

// The statistics of `level` as stored in `tree`. A missing, damaged (anything but plain decimal
// digits) or out-of-range value reads as 0; a level outside 0..2 reads as all zeros.
LevelStatistics ReadLevelStatistics(const OConfig& tree, int level);
// Stores every figure of `level`; a level outside 0..2 stores nothing.
void WriteLevelStatistics(OConfig& tree, int level, const LevelStatistics& stats);

// A fresh board was dealt for the player.
void CountGameStarted(OConfig& tree, int level);
// One of the player's moves burst `hearts` hearts.
void CountHeartsBurst(OConfig& tree, int level, int hearts);
// The player's game ended with `finalScore` points (negative counts as 0), `boardCleared`
// when no heart is left.
void CountGameFinished(OConfig& tree, int level, int finalScore, bool boardCleared);
// The summary of a finished game of the player: keeps the best of each figure.
void CountGameSummary(OConfig& tree, int level, const GameSummary& summary);
// The player finished the daily deal of `day` (YYYYMMDD) with `finalScore` points: the level's
// daily best becomes that day's best.
void CountDailyFinished(OConfig& tree, int level, int64_t day, int finalScore);
// The best score of the daily deal of `day` at `level`; 0 when none was finished that day.
int64_t DailyBest(const OConfig& tree, int level, int64_t day);

}  // namespace rubello
