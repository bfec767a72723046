// The writes of the player's files that failed and have not worked since.
#include "common/SaveProblems.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <set>
#include <vector>

#include "common/file_io.h"

namespace rubello {

namespace {

struct Failure {
    std::string path;
    std::string line;
};

// lock guards failures and printed; generation is atomic so Generation can read it without taking
// the lock.
struct State {
    std::mutex lock;
    // Oldest first: the warning names the latest.
    std::vector<Failure> failures;
    std::set<std::string> printed;
    std::atomic<uint64_t> generation = 0;
};

State& Shared() {
    // Built on first use, with thread-safe initialisation by the language.
    static State state;
    return state;
}

std::string WarningLine(const std::string& path, const std::string& why) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent, so the warning names the current folder.
    if (folder.empty()) folder = ".";
    return "Cannot save your game in " + folder + ": " + (why.empty() ? "unknown error" : why);
}

}  // namespace

void SaveProblems::Report(const std::string& path, bool written, const std::string& why) {
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    auto same = std::find_if(state.failures.begin(), state.failures.end(),
                             [&](const Failure& failure) { return failure.path == path; });
    if (written) {
        // A success for a path with no standing failure changes nothing, and generation is not
        // bumped.
        if (same == state.failures.end()) return;
        state.failures.erase(same);
    } else {
        const std::string line = WarningLine(path, why);
        if (same != state.failures.end()) {
            // The same reason already being the latest changes nothing; otherwise the entry moves
            // to the end, so Warning names it.
            if (same->line == line && same + 1 == state.failures.end()) return;
            state.failures.erase(same);
        }
        state.failures.push_back({path, line});
        // printed is keyed by the whole line (folder and reason), so each such line reaches
        // standard error once until Reset.
        if (state.printed.insert(line).second) (void)std::fprintf(stderr, "%s\n", line.c_str());
    }
    ++state.generation;
}

std::string SaveProblems::Warning() {
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    // Returns the newest standing failure's line, or empty when none remain.
    return state.failures.empty() ? std::string() : state.failures.back().line;
}

uint64_t SaveProblems::Generation() { return Shared().generation.load(); }

bool SaveProblems::Write(const std::string& path, const void* data, size_t size) {
    std::string why;
    const bool written = WriteFileAtomically(path, data, size, &why);
    Report(path, written, why);
    return written;
}

void SaveProblems::Reset() {
    State& state = Shared();
    std::lock_guard<std::mutex> guard(state.lock);
    state.failures.clear();
    state.printed.clear();
    // Bumping generation lets screens notice the cleared warning.
    ++state.generation;
}

}  // namespace rubello
