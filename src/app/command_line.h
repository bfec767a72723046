// The game's command line: --help and --version answer and stop before any window opens.
#pragma once

#include <optional>
#include <ostream>

namespace rubello {

// Reads the arguments after the program name. Empty when the game should start; otherwise the
// exit status after printing the help or version to `out`, or one line about an option the
// game does not know to `err` (status 2). Arguments that are not options are ignored.
std::optional<int> HandleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace rubello
