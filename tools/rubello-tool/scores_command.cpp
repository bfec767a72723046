// rubello-tool scores list: prints the high score table kept in an options file, highest
// score first.
#include <iostream>
#include <optional>
#include <string>

#include "arguments.h"
#include "commands.h"
#include "options_file.h"
#include "persistence/OConfig.h"
#include "persistence/TScoresTable.h"
#include "persistence/settings.h"

namespace rubello::tool {

namespace {

constexpr char Usage[] = "usage: rubello-tool scores list FILE [--level L] [--key KEY]";

// One line per entry, date TAB name TAB level TAB score, in the order the game lists them:
// from the highest score down, the latest of equal scores first. Every entry read is printed;
// the top-ten screen shows the first ten lines of a level.
std::string Listing(const TScoresTable& table, const std::optional<std::string>& level) {
    std::string out;
    for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it) {
        const TScoresTableRec& rec = it->second;
        if (level && rec.level != *level) continue;
        out += rec.date + '\t' + rec.name + '\t' + rec.level + '\t' + std::to_string(it->first) + '\n';
    }
    return out;
}

}  // namespace

int RunScoresCommand(const Args& args) {
    if (args.empty() || args[0] != "list") return Fail(Usage, 2);
    ParsedArgs parsed = ParseArgs(Args(args.begin() + 1, args.end()), {"level", "key"});
    if (!parsed.error.empty()) return Fail(parsed.error, 2);
    if (parsed.positional.size() != 1) return Fail(Usage, 2);
    OConfig tree;
    if (int status = ReadOptionsTree(parsed.positional[0], parsed, tree)) return status;

    TScoresTable table;
    table.Parse(tree.GetString(keys::ScoresTable, ""));
    std::string out = Listing(table, parsed.Option("level"));
    std::cout.write(out.data(), static_cast<std::streamsize>(out.size()));
    std::cout.flush();
    return std::cout ? 0 : Fail("cannot write to standard output");
}

}  // namespace rubello::tool
