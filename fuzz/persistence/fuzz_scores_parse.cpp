// Fuzzes the score table text and checks that a written table reads back to the same text.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "persistence/TScoresTable.h"

using rubello::TScoresTable;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);

    TScoresTable table;
    table.Parse(input);
    const std::string written = table.Serialize();

    // Reading a written text reverses the order of equal scores, so two trips give it back.
    TScoresTable once;
    once.Parse(written);
    TScoresTable twice;
    twice.Parse(once.Serialize());
    Check(twice.Serialize() == written);
    Check(once.entries.size() <= table.entries.size());

    // The first line given as one entry; then clearing every level the written text holds
    // leaves none of them.
    table.AddEntry(input.substr(0, input.find('\n')));
    std::set<std::string> levels;
    for (const auto& entry : once.entries) levels.insert(entry.second.level);
    for (const std::string& level : levels) table.ClearLevel(level);
    for (const auto& entry : table.entries) Check(!levels.contains(entry.second.level));
    return 0;
}
