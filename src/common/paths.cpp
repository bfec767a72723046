// Where the game finds its read-only data and keeps the player's files.
#include "common/paths.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace rubello {

namespace fs = std::filesystem;

namespace {

// getenv gives null for an unset variable; unset and set-but-empty both come back as an empty
// string, which every caller here treats as "not given".
std::string EnvOrEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path ExecutableFolder() {
    std::error_code ec;
    // Reads the Linux /proc link to the running executable; on failure the empty path makes
    // DataRoot skip both candidates beside it.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

std::string DataRoot() {
    if (std::string env = EnvOrEmpty("RUBELLO_DATA"); !env.empty()) return env;
    fs::path exeDir = ExecutableFolder();
    std::error_code ec;
    if (!exeDir.empty()) {
        // Tried in this order, the first existing folder wins; lexically_normal folds
        // "bin/../share/rubello" into "share/rubello".
        for (const fs::path& candidate : {exeDir / "data", exeDir / ".." / "share" / "rubello"}) {
            if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
        }
    }
    // With no candidate found, the working directory; if even that fails, the error code leaves an
    // empty path and so an empty string.
    return fs::current_path(ec).string();
}

std::string StateRoot() {
    if (std::string env = EnvOrEmpty("RUBELLO_HOME"); !env.empty()) return env;
    if (std::string xdg = EnvOrEmpty("XDG_DATA_HOME"); !xdg.empty()) return (fs::path(xdg) / "rubello").string();
    std::string home = EnvOrEmpty("HOME");
    // With HOME unset the state folder becomes the relative "./.local/share/rubello", below the
    // working directory.
    if (home.empty()) home = ".";
    return (fs::path(home) / ".local" / "share" / "rubello").string();
}

std::string DataPath(const std::string& relative) { return (fs::path(DataRoot()) / relative).string(); }

std::string StatePath(const std::string& relative) { return (fs::path(StateRoot()) / relative).string(); }

std::string PageAddress(const std::string& setting) {
    const size_t colon = setting.find(':');
    const size_t slash = setting.find('/');
    if (colon != std::string::npos && colon > 0 && (slash == std::string::npos || colon < slash)) return setting;
    const size_t hash = setting.find('#');
    std::error_code ec;
    // With no '#', substr(0, npos) takes the whole setting.
    fs::path page = fs::absolute(fs::path(DataRoot()) / setting.substr(0, hash), ec).lexically_normal();
    std::string address = "file://";
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (unsigned char c : page.string()) {
        // Letters, digits and "/-._~" pass through; any other byte is percent-encoded, so a space
        // becomes "%20".
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += Hex[c >> 4];
            address += Hex[c & 15];
        }
    }
    // The "#place" part, '#' included, is appended without encoding.
    if (hash != std::string::npos) address += setting.substr(hash);
    return address;
}

}  // namespace rubello
