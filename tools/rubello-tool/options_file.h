// Reading options files for the tool's commands: the --key option, the checked container and
// the configuration tree inside it.
#pragma once

#include <optional>
#include <string>

#include "arguments.h"
#include "persistence/OConfig.h"

namespace rubello::tool {

// The key given with --key, or the game's own options-file key. Prints an error and returns
// nothing when the given key is not 8 characters long.
std::optional<std::string> OptionsKey(const ParsedArgs& args);

// Deciphers the options file at `path` and checks its CRC. On failure prints one error line
// naming the file and returns false.
bool ReadOptionsText(const std::string& path, const std::string& key, std::string& text);

// Reads the options file at `path` under the key of `args` and parses its configuration text
// into `tree`, as the game reads it. Returns 0, or the exit status after printing one error
// line: 2 for a bad key, 1 for a file that cannot be read or whose text does not parse.
int ReadOptionsTree(const std::string& path, const ParsedArgs& args, OConfig& tree);

}  // namespace rubello::tool
