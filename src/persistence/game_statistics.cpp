// Per-level statistics of the player's own games in the configuration tree.
#include "persistence/game_statistics.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace rubello {

namespace {

// Each name is the last component of its key in StatisticsKey; renaming one leaves the value
// stored under the old key unread.
constexpr char GamesStarted[] = "GamesStarted";
constexpr char GamesFinished[] = "GamesFinished";
constexpr char BoardsCleared[] = "BoardsCleared";
constexpr char BestScore[] = "BestScore";
constexpr char TotalScore[] = "TotalScore";
constexpr char HeartsBurst[] = "HeartsBurst";
constexpr char DailyDay[] = "DailyDay";
constexpr char DailyBestScore[] = "DailyBest";
constexpr char MostMoves[] = "MostMoves";
constexpr char FewestHeartsLeft[] = "FewestHeartsLeft";
constexpr char MostColoursCleared[] = "MostColoursCleared";
constexpr char BiggestGroup[] = "BiggestGroup";
constexpr char FastestClearMs[] = "FastestClearMs";

constexpr int64_t CountLimit = std::numeric_limits<int64_t>::max();

bool ValidLevel(int level) { return level >= 0 && level < StatisticsLevels; }

// Only a plain run of decimal digits that fits is a count; anything else was damaged.
int64_t ReadCount(const OConfig& tree, int level, const char* figure) {
    const OConfig::Entries& entries = tree.GetEntries();
    // Reads the raw text instead of using GetInt, so "-5", "0x10" and "12abc" all count as
    // damaged.
    auto it = entries.find(StatisticsKey(level, figure));
    if (it == entries.end()) return 0;
    const std::string& text = it->second;
    // The digit check comes first because from_chars would accept a leading '-' for a signed type.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reports a value beyond the int64 range as an error, which also gives 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// A figure that may not have been set yet: -1 when missing or damaged.
int64_t ReadBest(const OConfig& tree, int level, const char* figure) {
    // ReadCount gives 0 both for a stored "0" and for a damaged value, and only the exact text "0"
    // is kept. For example, "abc" and "00" both read as -1.
    if (!tree.GetEntries().contains(StatisticsKey(level, figure))) return -1;
    const int64_t value = ReadCount(tree, level, figure);
    return value == 0 && tree.GetEntries().at(StatisticsKey(level, figure)) != "0" ? -1 : value;
}

// Counts stop at the largest value rather than wrap.
int64_t SaturatingAdd(int64_t count, int64_t amount) {
    // `amount` must not be negative; every caller passes 1, a positive heart count or a score
    // clamped at 0. With count = CountLimit - 1 and amount 5, the result is CountLimit.
    return count > CountLimit - amount ? CountLimit : count + amount;
}

template <class Change>
void Update(OConfig& tree, int level, Change change) {
    if (!ValidLevel(level)) return;
    // Every figure of the level is read and written back on each change. A damaged count is
    // therefore stored again as 0. A damaged best that reads as -1 is not written, so its damaged
    // text stays.
    LevelStatistics stats = ReadLevelStatistics(tree, level);
    change(stats);
    WriteLevelStatistics(tree, level, stats);
}

}  // namespace

// Both values are never negative here, so truncation rounds down: a total of 25 over 2 games gives
// 12.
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
    stats.dailyDay = ReadCount(tree, level, DailyDay);
    stats.dailyBest = ReadCount(tree, level, DailyBestScore);
    stats.mostMoves = ReadCount(tree, level, MostMoves);
    // Uses ReadBest where 0 is a real best, such as a cleared board, and must stay apart from
    // "none yet".
    stats.fewestHeartsLeft = ReadBest(tree, level, FewestHeartsLeft);
    stats.mostColoursCleared = ReadCount(tree, level, MostColoursCleared);
    stats.biggestGroup = ReadCount(tree, level, BiggestGroup);
    stats.fastestClearMs = ReadBest(tree, level, FastestClearMs);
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
    tree.SetInt64(StatisticsKey(level, DailyDay), stats.dailyDay);
    tree.SetInt64(StatisticsKey(level, DailyBestScore), stats.dailyBest);
    tree.SetInt64(StatisticsKey(level, MostMoves), stats.mostMoves);
    // A best of -1 is left unwritten, so its key stays absent and keeps reading as -1.
    if (stats.fewestHeartsLeft >= 0) tree.SetInt64(StatisticsKey(level, FewestHeartsLeft), stats.fewestHeartsLeft);
    tree.SetInt64(StatisticsKey(level, MostColoursCleared), stats.mostColoursCleared);
    tree.SetInt64(StatisticsKey(level, BiggestGroup), stats.biggestGroup);
    if (stats.fastestClearMs >= 0) tree.SetInt64(StatisticsKey(level, FastestClearMs), stats.fastestClearMs);
}

void CountGameStarted(OConfig& tree, int level) {
    Update(tree, level, [](LevelStatistics& s) { s.gamesStarted = SaturatingAdd(s.gamesStarted, 1); });
}

void CountHeartsBurst(OConfig& tree, int level, int hearts) {
    // A burst of zero or fewer hearts returns early, so the level's figures are not rewritten.
    if (hearts <= 0) return;
    Update(tree, level, [hearts](LevelStatistics& s) { s.heartsBurst = SaturatingAdd(s.heartsBurst, hearts); });
}

void CountGameFinished(OConfig& tree, int level, int finalScore, bool boardCleared) {
    // The clamp to 0 applies to both the best and the total.
    const int64_t score = std::max(finalScore, 0);
    Update(tree, level, [score, boardCleared](LevelStatistics& s) {
        s.gamesFinished = SaturatingAdd(s.gamesFinished, 1);
        if (boardCleared) s.boardsCleared = SaturatingAdd(s.boardsCleared, 1);
        s.bestScore = std::max(s.bestScore, score);
        s.totalScore = SaturatingAdd(s.totalScore, score);
    });
}

void CountGameSummary(OConfig& tree, int level, const GameSummary& summary) {
    // The smaller of a best so far (-1: none yet) and a new value.
    const auto fewest = [](int64_t best, int64_t value) { return best < 0 ? value : std::min(best, value); };
    Update(tree, level, [&summary, &fewest](LevelStatistics& s) {
        s.mostMoves = std::max<int64_t>(s.mostMoves, summary.moves);
        // A negative heart count is taken as 0 before the minimum.
        s.fewestHeartsLeft = fewest(s.fewestHeartsLeft, std::max(summary.heartsLeft, 0));
        s.mostColoursCleared = std::max<int64_t>(s.mostColoursCleared, summary.coloursCleared);
        s.biggestGroup = std::max<int64_t>(s.biggestGroup, summary.biggestGroup);
        // Only a cleared board gives a fastest time; a negative time counts as 0.
        if (summary.BoardCleared()) s.fastestClearMs = fewest(s.fastestClearMs, std::max<int64_t>(summary.timePlayedMs, 0));
    });
}

void CountDailyFinished(OConfig& tree, int level, int64_t day, int finalScore) {
    const int64_t score = std::max(finalScore, 0);
    Update(tree, level, [day, score](LevelStatistics& s) {
        // A different day replaces the daily best outright, even when that day is earlier. After a
        // best of 300 on day 5, finishing day 6 with 100 stores 100.
        s.dailyBest = s.dailyDay == day ? std::max(s.dailyBest, score) : score;
        s.dailyDay = day;
    });
}

int64_t DailyBest(const OConfig& tree, int level, int64_t day) {
    const LevelStatistics stats = ReadLevelStatistics(tree, level);
    // A level outside 0..2 reads as all zeros, so it gives 0 for any day.
    return stats.dailyDay == day ? stats.dailyBest : 0;
}

}  // namespace rubello
