// The saves the crash tests write: round r of the writer gives an options file and a game file
// whose content tells r, so a file read back can be checked against the round it claims.
#pragma once

#include <string>

#include "game/SaveReplay.h"
#include "persistence/OConfig.h"
#include "persistence/TScoresTable.h"

namespace rubello::savetest {

// Draws recorded by round r: a deal and up to 99 more, the first of them r itself.
inline int DrawCount(int round) { return 289 + round % 100; }
inline int Draw(int round, int k) { return (round + k) & 0xFFFF; }

// The score table of round r: one entry scoring r, its name as long as r % 200.
inline TScoresTable Scores(int round) {
    TScoresTable scores;
    scores.AddEntry("1-1-2020\t" + std::string(static_cast<size_t>(round % 200), 'x') + "\t0\t" +
                    std::to_string(round));
    return scores;
}

// Writes round r as the game does: the options file through its writer, then a recorded game
// copied to the replay file when it ends. False when a write was refused.
bool WriteRound(const std::string& folder, int round);

// What the game reads back from a folder: the round of each file, -1 when it is not sound.
struct FolderRounds {
    int options = -1;
    int game = -1;
    std::string problem;  // empty when both files are complete saves of some round
};

// Reads `folder` with the game's own readers: a parsed options file and a replayable game file,
// each checked against the round it claims to be.
FolderRounds CheckFolder(const std::string& folder);

}  // namespace rubello::savetest
