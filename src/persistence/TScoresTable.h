// The high score table: finished games by score, with the text form it is stored in.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rubello {

// The text part of one entry.
struct TScoresTableRec {
    std::string date;   // "%d-%d-%d": day, month, year
    std::string name;   // the player's name as entered, possibly empty
    std::string level;  // the level number in decimal ("0", "1" or "2")
};

// Entries ascend by score; an entry with the score of existing ones goes after all of them, so
// listing from the highest score down shows the latest of equal scores first. The table has no
// size limit in memory; its text keeps at most the ten best entries per player and level.
//
// The stored text has one line per entry: date, tab, name, tab, level, tab, score in decimal,
// line feed.
class TScoresTable {
public:
    static constexpr int SavedPerPlayerAndLevel = 10;

    // Adds the entries of a stored text in the order they stand. Lines with other than three
    // tabs are ignored; carriage returns are dropped; the last line needs no line feed.
    void Parse(std::string_view text);

    // The text to store, from the highest score down.
    std::string Serialize() const;

    // Adds one entry given as a line without its line feed; false (nothing added) when the
    // line does not have exactly three tabs.
    bool AddEntry(std::string_view line);

    // Removes every entry whose level text equals `level`.
    void ClearLevel(std::string_view level);

    using Entry = std::multimap<int, TScoresTableRec>::value_type;
    // The `count` best entries whose level text equals `level`, best first (the latest of equal
    // scores first), as the lists show them.
    std::vector<const Entry*> Best(std::string_view level, int count) const;

    std::multimap<int, TScoresTableRec> entries;
};

}  // namespace rubello
