// Per-level statistics of the player's own games in the configuration tree.
#include "persistence/game_statistics.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace rubello {

namespace {

constexpr char GamesStarted[] = "GamesStarted";
constexpr char GamesFinished[] = "GamesFinished";
constexpr char BoardsCleared[] = "BoardsCleared";
constexpr char BestScore[] = "BestScore";
constexpr char TotalScore[] = "TotalScore";
constexpr char HeartsBurst[] = "HeartsBurst";

constexpr int64_t CountLimit = std::numeric_limits<int64_t>::max();

bool ValidLevel(int level) { return level >= 0 && level < StatisticsLevels; }

// Only a plain run of decimal digits that fits is a count; anything else was damaged.
int64_t ReadCount(const OConfig& tree, int level, const char* figure) {
    const OConfig::Entries& entries = tree.GetEntries();
    auto it = entries.find(StatisticsKey(level, figure));
    if (it == entries.end()) return 0;
    const std::string& text = it->second;
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Counts stop at the largest value rather than wrap.
int64_t SaturatingAdd(int64_t count, int64_t amount) {
    return count > CountLimit - amount ? CountLimit : count + amount;
}

template <class Change>
void Update(OConfig& tree, int level, Change change) {
    if (!ValidLevel(level)) return;
    LevelStatistics stats = ReadLevelStatistics(tree, level);
    change(stats);
    WriteLevelStatistics(tree, level, stats);
}

}  // namespace

int64_t LevelStatistics::AverageScore() const { return gamesFinished > 0 ? totalScore / gamesFinished : 0; }

std::string StatisticsKey(int level, const char* figure) {
    return "Game.Statistics.Level" + std::to_string(level) + "." + figure;
}

LevelStatistics ReadLevelStatistics(const OConfig& tree, int level) {
    LevelStatistics stats;
    if (!ValidLevel(level)) return stats;
    stats.gamesStarted = ReadCount(tree, level, GamesStarted);
    stats.gamesFinished = ReadCount(tree, level, GamesFinished);
    stats.boardsCleared = ReadCount(tree, level, BoardsCleared);
    stats.bestScore = ReadCount(tree, level, BestScore);
    stats.totalScore = ReadCount(tree, level, TotalScore);
    stats.heartsBurst = ReadCount(tree, level, HeartsBurst);
    return stats;
}

void WriteLevelStatistics(OConfig& tree, int level, const LevelStatistics& stats) {
    if (!ValidLevel(level)) return;
    tree.SetInt64(StatisticsKey(level, GamesStarted), stats.gamesStarted);
    tree.SetInt64(StatisticsKey(level, GamesFinished), stats.gamesFinished);
    tree.SetInt64(StatisticsKey(level, BoardsCleared), stats.boardsCleared);
    tree.SetInt64(StatisticsKey(level, BestScore), stats.bestScore);
    tree.SetInt64(StatisticsKey(level, TotalScore), stats.totalScore);
    tree.SetInt64(StatisticsKey(level, HeartsBurst), stats.heartsBurst);
}

void CountGameStarted(OConfig& tree, int level) {
    Update(tree, level, [](LevelStatistics& s) { s.gamesStarted = SaturatingAdd(s.gamesStarted, 1); });
}

void CountHeartsBurst(OConfig& tree, int level, int hearts) {
    if (hearts <= 0) return;
    Update(tree, level, [hearts](LevelStatistics& s) { s.heartsBurst = SaturatingAdd(s.heartsBurst, hearts); });
}

void CountGameFinished(OConfig& tree, int level, int finalScore, bool boardCleared) {
    const int64_t score = std::max(finalScore, 0);
    Update(tree, level, [score, boardCleared](LevelStatistics& s) {
        s.gamesFinished = SaturatingAdd(s.gamesFinished, 1);
        if (boardCleared) s.boardsCleared = SaturatingAdd(s.boardsCleared, 1);
        s.bestScore = std::max(s.bestScore, score);
        s.totalScore = SaturatingAdd(s.totalScore, score);
    });
}

}  // namespace rubello
