// The game's command line: --help and --version answer and stop before any window opens;
// --deal N (at --level L) and --daily choose the board the game starts with.
#pragma once

#include <optional>
#include <ostream>

#include "game/deal.h"

namespace rubello {

// What the command line asks of the game.
struct CommandLine {
    // Set when the program should stop now with this status (help, version, a bad option).
    std::optional<int> exitStatus;
    // The deal to start with: --deal N, or --daily (today's deal by the local date).
    std::optional<DealRecord> deal;
    // The level to play --deal N at (--level L, 0 to LevelCount - 1); none: the player's level.
    std::optional<int> level;
};

// Reads the arguments after the program name, printing the help or version to `out`, or one
// line about an option the game does not know, a deal number or level that is none, or a level
// without a deal to `err` (status 2).
// Arguments that are not options are ignored.
CommandLine ReadCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace rubello
