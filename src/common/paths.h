// Where the game finds its read-only data and keeps the player's files.
#pragma once

#include <string>

namespace rubello {

// Folder holding clp/, wav/ and music/: $RUBELLO_DATA, else data/ beside the executable, else
// ../share/rubello beside it, else the working directory. The first that exists wins.
std::string DataRoot();

// Folder for sv.dat and the game files: $RUBELLO_HOME, else $XDG_DATA_HOME/rubello, else
// ~/.local/share/rubello. Not created here; file writers create it when first needed.
std::string StateRoot();

// `relative` below the data root or the state root.
std::string DataPath(const std::string& relative);
std::string StatePath(const std::string& relative);

// The address to open for a page setting: one with a scheme ("https://...") as it stands;
// otherwise a page below the data root, optionally followed by "#place", as a file:// address
// of its absolute path, percent-encoded.
std::string PageAddress(const std::string& setting);

}  // namespace rubello
