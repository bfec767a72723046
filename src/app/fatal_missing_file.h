// The start-up error for a data file the game cannot do without.
#pragma once

#include <string>

namespace rubello {

// Tells the player that `path` is missing ("Error: file ... not found. Please reinstall
// game.") and ends the process with exit status 255.
[[noreturn]] void FatalMissingFile(const std::string& path);

}  // namespace rubello
