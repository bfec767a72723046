// The writes of the player's files that failed and have not worked since, for the player to see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace rubello {

// Process-wide and thread-safe: the writer thread reports, the window thread shows. Every
// write of a state file reports its outcome; a file whose last write failed keeps the warning up
// until a later write of it works. The first failure of each kind (folder and reason) also goes
// to standard error, once per run.
class SaveProblems {
public:
    // The outcome of one write of `path`; `why` is the reason of a failure ("Permission
    // denied", "No space left on device", ...).
    static void Report(const std::string& path, bool written, const std::string& why);
    // Replaces `path` with `size` bytes as WriteFileAtomically does and reports the outcome;
    // true when the file was written.
    static bool Write(const std::string& path, const void* data, size_t size);
    // "Cannot save your game in FOLDER: REASON" for the latest failure that still stands;
    // empty when every file's last write worked.
    static std::string Warning();
    // Changes whenever Warning may have changed, so a screen can check it every frame cheaply.
    static uint64_t Generation();
    // Forgets every failure and every reason already printed (tests).
    static void Reset();
};

}  // namespace rubello
