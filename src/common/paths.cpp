// Where the game finds its read-only data and keeps the player's files.
#include "common/paths.h"

#include <cstdlib>
#include <filesystem>

namespace rubello {

namespace fs = std::filesystem;

namespace {

std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::string DataRoot() {
    if (std::string env = EnvOrEmpty("RUBELLO_DATA"); !env.empty()) return env;
    fs::path exeDir = ExecutableFolder();
    std::error_code ec;
    if (!exeDir.empty()) {
        for (fs::path candidate : {exeDir / "data", exeDir / ".." / "share" / "rubello"}) {
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
        }
    }
    return fs::current_path(ec).string();
}

std::string StateRoot() {
    if (std::string env = EnvOrEmpty("RUBELLO_HOME"); !env.empty()) return env;
    if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return (fs::path(xdg) / "rubello").string();
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) home = ".";
    return (fs::path(home) / ".local" / "share" / "rubello").string();
}

std::string DataPath(const std::string& relative) { return (fs::path(DataRoot()) / relative).string(); }

std::string StatePath(const std::string& relative) { return (fs::path(StateRoot()) / relative).string(); }

}  // namespace rubello
