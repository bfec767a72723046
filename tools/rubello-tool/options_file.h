// Reading options files for the tool's commands: the --key option and the checked container.
#pragma once

#include <optional>
#include <string>

#include "arguments.h"

namespace rubello::tool {

// The key given with --key, or the game's own options-file key. Prints an error and returns
// nothing when the given key is not 8 characters long.
std::optional<std::string> OptionsKey(const ParsedArgs& args);

// Deciphers the options file at `path` and checks its CRC. On failure prints one error line
// naming the file and returns false.
bool ReadOptionsText(const std::string& path, const std::string& key, std::string& text);

}  // namespace rubello::tool
