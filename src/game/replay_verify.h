// Plays a game file headless the way the replay mode does, and reports how the game stands.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/deal.h"

namespace rubello {

struct ReplayOutcome {
    int level = 0;            // from a valid header, else 0
    int moves = 0;            // recorded clicks the game accepted as moves
    std::vector<int> scores;  // the score after each accepted move
    int score = 0;
    int heartsLeft = 0;
    int coloursLeft = 0;
    bool gameOver = false;
    std::vector<int> board;  // colour id per cell in cell order, -1 for an empty cell
    // The side record beside the file, when there is one whose number deals the file's board.
    std::optional<DealRecord> deal;
};

// Deals the board from the file's draws and gives it each recorded click while it waits for
// one, until the game ends or the clicks run out. False, with `error` set, when the file cannot
// describe a board (missing, unreadable, or shorter than its header and the board's draws).
// Runs with `demoRunning` set, so nothing is recorded or saved; the setting `Level` and the
// flag are restored before it returns.
bool VerifyReplay(const std::string& path, ReplayOutcome& outcome, std::string& error);

}  // namespace rubello
