// rubello-tool stats: prints the per-level statistics kept in an options file as JSON.
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "game/Zarnik.h"
#include "options_file.h"
#include "persistence/OConfig.h"
#include "persistence/game_statistics.h"

namespace rubello::tool {

namespace {

// Printed with status 2 when anything but exactly one file is given.
constexpr char Usage[] = "usage: rubello-tool stats FILE [--key KEY]";

// Writes one entry per level index from 0 up to StatisticsLevels, naming each from LevelNames at
// the same index, all under a single "levels" key.
nlohmann::ordered_json ToJson(const OConfig& tree) {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (int level = 0; level < StatisticsLevels; ++level) {
        const LevelStatistics stats = ReadLevelStatistics(tree, level);
        nlohmann::ordered_json entry;
        entry["level"] = level;
        entry["name"] = LevelNames[level];
        entry["gamesStarted"] = stats.gamesStarted;
        entry["gamesFinished"] = stats.gamesFinished;
        entry["boardsCleared"] = stats.boardsCleared;
        entry["bestScore"] = stats.bestScore;
        entry["averageScore"] = stats.AverageScore();
        entry["totalScore"] = stats.totalScore;
        entry["heartsBurst"] = stats.heartsBurst;
        entry["dailyDay"] = stats.dailyDay;
        entry["dailyBest"] = stats.dailyBest;
        // Negative values mean no record yet and become null: -1 prints null, 0 prints 0. Only
        // fewestHeartsLeft and fastestClearMs pass through it; the other fields are printed as
        // stored.
        const auto best = [](int64_t value) { return value < 0 ? nlohmann::ordered_json() : nlohmann::ordered_json(value); };
        entry["mostMoves"] = stats.mostMoves;
        entry["fewestHeartsLeft"] = best(stats.fewestHeartsLeft);
        entry["mostColoursCleared"] = stats.mostColoursCleared;
        entry["biggestGroup"] = stats.biggestGroup;
        entry["fastestClearMs"] = best(stats.fastestClearMs);
        levels.push_back(std::move(entry));
    }
    nlohmann::ordered_json out;
    out["levels"] = std::move(levels);
    return out;
}

}  // namespace

// A non-zero status from ReadOptionsTree comes after its error line has been printed and is
// returned unchanged; the JSON is printed only for a tree that parsed.
int RunStatsCommand(const Args& args) {
    ParsedArgs parsed = ParseArgs(args, {"key"});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    if (parsed.positional.size() != 1) return Fail(Usage, 2);
    OConfig tree;
    if (int status = ReadOptionsTree(parsed.positional[0], parsed, tree)) return status;
    // dump() without an indent writes the whole object on one line, followed by a newline.
    std::cout << ToJson(tree).dump() << '\n';
    std::cout.flush();
    return std::cout ? 0 : Fail("cannot write to standard output");
}

}  // namespace rubello::tool
