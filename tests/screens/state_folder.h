// A temporary state folder for tests that read or write the player's files: $RUBELLO_HOME
// points at it while the object lives. The folder itself does not exist until the game makes it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "temp_folder.h"

namespace rubello::testing {

class StateFolder {
public:
    explicit StateFolder(const std::string& name) : parent(name), path(parent.path / "home") {
        if (const char* old = ::getenv("RUBELLO_HOME")) oldHome = old;
        hadHome = ::getenv("RUBELLO_HOME") != nullptr;
        ::setenv("RUBELLO_HOME", path.c_str(), 1);
    }
    ~StateFolder() {
        if (hadHome) {
            ::setenv("RUBELLO_HOME", oldHome.c_str(), 1);
        } else {
            ::unsetenv("RUBELLO_HOME");
        }
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    TempFolder parent;           // holds the state folder; both go with the object
    std::filesystem::path path;  // the state folder

private:
    std::string oldHome;
    bool hadHome = false;
};

}  // namespace rubello::testing
