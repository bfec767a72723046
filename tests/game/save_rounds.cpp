// Writing and checking the crash tests' rounds with the game's own writers and readers.
#include "game/save_rounds.h"

#include "persistence/options_file.h"
#include "persistence/settings.h"

namespace rubello::savetest {

// Sets Level to round % 3 before the options are saved, then records a game at that level whose
// draws encode the round; the result is the options writer's unless recording cannot start, and
// the game file's flush and copy do not affect it.
bool WriteRound(const std::string& folder, int round) {
    Level = round % 3;
    OConfig tree;
    const bool options = SaveOptionsFile(folder + "/" + OptionsFileName, tree, Scores(round), {}, false);
    SaveReplay store;
    store.SetNames(folder + "/ZarnikSquares");
    store.StartRecording(round % 3, 0);
    if (!store.IsRecording()) return false;
    for (int k = 0; k < DrawCount(round); ++k) store.RecordRandom(Draw(round, k));
    store.Flush();
    store.FinishRecording();
    return options;
}

namespace {

// The file must parse and hold exactly one score entry whose score is the round, with a name round
// % 200 characters long and Level after loading equal to round % 3; round 205, for example, needs
// five characters and level 1.
std::string CheckOptions(const std::string& folder, int& round) {
    OConfig tree;
    TScoresTable scores;
    const OptionsReadResult result = LoadOptionsFile(folder + "/" + OptionsFileName, tree, scores, {});
    if (!result.parsed) return "the options file does not read back";
    if (scores.entries.size() != 1) return "the options file holds no round's score table";
    const auto& [score, entry] = *scores.entries.begin();
    if (entry.name.size() != static_cast<size_t>(score % 200) || Level != score % 3)
        return "the options file mixes rounds";
    round = score;
    return "";
}

std::string CheckGame(const std::string& folder, int& found) {
    SaveReplay store;
    store.SetNames(folder + "/ZarnikSquares");
    int level = -1, type = -1;
    // The first draw names the round, each later draw k must equal Draw(round, k), and the count
    // and header level must match; round 7, for example, needs 296 draws at level 1.
    if (!store.ReadReplayHeader(level, type) || !store.OpenReplay()) return "the game file does not open";
    int round = 0;
    if (!store.ReadRandom(round)) return "the game file holds no draws";
    int count = 1, value = 0;
    for (; store.ReadRandom(value); ++count) {
        if (value != Draw(round, count)) return "the game file mixes rounds";
    }
    if (count != DrawCount(round) || level != round % 3) return "the game file is cut short";
    found = round;
    return "";
}

}  // namespace

// The game file is checked only when the options file passed, and a round not read or not sound
// stays -1.
FolderRounds CheckFolder(const std::string& folder) {
    FolderRounds rounds;
    rounds.problem = CheckOptions(folder, rounds.options);
    if (rounds.problem.empty()) rounds.problem = CheckGame(folder, rounds.game);
    return rounds;
}

}  // namespace rubello::savetest
