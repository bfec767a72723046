// Feeds arbitrary bytes to the replay verifier as a game file: the whole game is played
// headless from it, and what it reports must hold together.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/replay_verify.h"

using namespace rubello;

namespace {

std::string folder;

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// The verifier opens files by name, so each input goes through a file; in memory where possible.
std::string TempFile() {
    folder = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/fuzz_replay_verify_XXXXXX"
                                             : "/tmp/fuzz_replay_verify_XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    std::atexit(RemoveFolder);
    return folder + "/game.dat";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = TempFile();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();

    ReplayOutcome outcome;
    std::string error;
    bool played = VerifyReplay(path, outcome, error);
    // Exactly the files holding a header and a whole board can be played.
    if (played != (size >= 8 + 2 * 289) || played == !error.empty()) std::abort();
    if (!played) return 0;

    size_t clicks = (size - 8 - 2 * 289) / 8;
    if (outcome.level < 0 || outcome.level > 2) std::abort();
    if (outcome.moves < 0 || static_cast<size_t>(outcome.moves) > clicks) std::abort();
    if (outcome.scores.size() != static_cast<size_t>(outcome.moves)) std::abort();
    // Every move scores at least a pair's 30 points and no move takes points away.
    for (size_t i = 0; i < outcome.scores.size(); ++i) {
        int before = i == 0 ? 0 : outcome.scores[i - 1];
        if (outcome.scores[i] < before + 30) std::abort();
    }
    if (outcome.score != (outcome.scores.empty() ? 0 : outcome.scores.back())) std::abort();
    if (outcome.board.size() != 289) std::abort();
    int hearts = 0;
    for (int value : outcome.board) {
        if (value < -1 || value > 5) std::abort();
        if (value != -1) ++hearts;
    }
    if (hearts != outcome.heartsLeft || hearts + 2 * outcome.moves > 289) std::abort();
    if (outcome.coloursLeft < 0 || outcome.coloursLeft > 6) std::abort();
    if (hearts == 0 && (!outcome.gameOver || outcome.coloursLeft != 0)) std::abort();
    return 0;
}
