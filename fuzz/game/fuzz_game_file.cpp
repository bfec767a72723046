// Feeds arbitrary bytes to the game-file reader as a replay file and reads it the way the
// replay does: the header, then 289 draws, then clicks until the file ends.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/SaveReplay.h"

using namespace rubello;

namespace {

std::string folder;

void RemoveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// The reader opens files by name, so each input goes through a file; in memory where possible.
std::string TempPrefix() {
    folder =
        ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/fuzz_game_file_XXXXXX" : "/tmp/fuzz_game_file_XXXXXX";
    if (!::mkdtemp(folder.data())) std::abort();
    std::atexit(RemoveFolder);
    return folder + "/ZarnikSquares";
}

int32_t Le32(const uint8_t* p) {
    return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string prefix = TempPrefix();
    SaveReplay store;
    store.SetNames(prefix);
    std::FILE* file = std::fopen(store.ReplayPath().c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();

    // The header is valid exactly when both integers are present and within 0..2.
    int level = -1, gameType = -1;
    bool valid = store.ReadReplayHeader(level, gameType);
    bool expected =
        size >= 8 && Le32(data) >= 0 && Le32(data) <= 2 && Le32(data + 4) >= 0 && Le32(data + 4) <= 2;
    if (valid != expected || (valid && (level != Le32(data) || gameType != Le32(data + 4)))) std::abort();

    if (!store.OpenReplay()) std::abort();
    size_t offset = 8;
    int draws = 0;
    for (int value = 0; draws < 289 && store.ReadRandom(value); ++draws, offset += 2) {
        if (value != (data[offset] | data[offset + 1] << 8)) std::abort();
    }
    size_t body = size > 8 ? size - 8 : 0;
    if (draws != static_cast<int>(std::min<size_t>(289, body / 2))) std::abort();

    size_t clicks = 0;
    for (int x = 0, y = 0; draws == 289 && store.ReadClick(x, y); ++clicks, offset += 8) {
        if (x != Le32(data + offset) || y != Le32(data + offset + 4)) std::abort();
    }
    if (draws == 289 && clicks != (size - 8 - 578) / 8) std::abort();
    store.CloseReplay();
    return 0;
}
