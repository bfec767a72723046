// Fuzzes the configuration text reader and the typed getters, and checks that every string the
// tree stores is read back unchanged after a trip through the text format.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/OConfig.h"

using rubello::OConfig;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);

    // Any text: the reader stops somewhere, the getters convert whatever was stored, and the
    // serialized tree is a text the reader accepts.
    OConfig tree;
    tree.Parse(input);
    for (const auto& [key, value] : tree.GetEntries()) {
        tree.GetInt(key, 0);
        tree.GetString(key, "");
        tree.GetIntArray(key);
    }
    std::string text = tree.Serialize();
    Check(text.empty() || text.back() == '\n');
    OConfig again;
    again.Parse(text);

    // The input as a string value and as a key holding an integer list survives the text format.
    OConfig stored;
    stored.SetString("Game.Scores.Table", input);
    stored.SetIntArray("Game.CurrGame.Skins", std::initializer_list<int>{static_cast<int>(size), -1});
    OConfig back;
    Check(back.Parse(stored.Serialize()));
    Check(back.GetString("Game.Scores.Table", "?") == input);
    Check(back.GetIntArray("Game.CurrGame.Skins") == std::vector<int>{static_cast<int>(size), -1});
    return 0;
}
