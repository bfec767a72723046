// A temporary state folder for tests that read or write the player's files: $RUBELLO_HOME
// points at it while the object lives.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace rubello::testing {

class StateFolder {
public:
    explicit StateFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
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
        std::filesystem::remove_all(path);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    std::string File(const std::string& name) const { return (path / name).string(); }

    std::filesystem::path path;

private:
    std::string oldHome;
    bool hadHome = false;
};

}  // namespace rubello::testing
