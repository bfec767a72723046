// Per-level statistics of the player's own games, kept in the configuration tree under keys of
// their own ("Game.Statistics.Level0.GamesStarted", ...), which older readers ignore.
#pragma once

#include <cstdint>
#include <string>

#include "persistence/OConfig.h"

namespace rubello {

// Levels the statistics are kept for: 0 "Novice", 1 "Expert", 2 "Master".
inline constexpr int StatisticsLevels = 3;

// What the player did at one level. Counts only the player's games: never the demo, a replay
// or a resumed game's restart.
struct LevelStatistics {
    int64_t gamesStarted = 0;   // fresh boards dealt for the player
    int64_t gamesFinished = 0;  // games played to their end (no pair left, or no heart)
    int64_t boardsCleared = 0;  // finished games that left no heart on the board
    int64_t bestScore = 0;      // highest final score of a finished game
    int64_t totalScore = 0;     // sum of the final scores of the finished games
    int64_t heartsBurst = 0;    // hearts burst by the player's moves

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

}  // namespace rubello
