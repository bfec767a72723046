// The start-up error for a data file the game cannot do without.
#include "app/fatal_missing_file.h"

#include <cstdlib>

#include "platform/OWindow.h"

namespace rubello {

void FatalMissingFile(const std::string& path) {
    ShowMessage("Error: file %s not found. Please reinstall game.", path.c_str());
    std::exit(255);
}

}  // namespace rubello
