// The configuration tree: an ordered map from dotted keys to value texts, with its nested
// text format and typed getters and setters.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rubello {

// Keys are full dotted paths ("Game.Options.Level"), ordered byte by byte. Values keep the
// text they are stored in: integers in decimal, strings quoted with their escapes, integer
// lists in square brackets. Keys and values are byte strings and may hold any byte.
class OConfig {
public:
    using Entries = std::map<std::string, std::string>;

    // Replaces the whole content with what `text` holds up to its first NUL byte. True when
    // the whole text was read; false at the first syntax error, with the entries read before
    // it kept.
    bool Parse(std::string_view text);

    // The whole tree in the text format: one block "name = {" ... "}" per dot of the keys,
    // one tab of indentation per level, every line ended by a line feed.
    std::string Serialize() const;

    // `defaultValue` when the key is absent. A value beginning with "0x" is read as
    // hexadecimal (`defaultValue` when no hexadecimal digit follows the prefix), any other as
    // the decimal number its text begins with (0 when none).
    int GetInt(const std::string& key, int defaultValue) const;
    void SetInt(const std::string& key, int value);
    // Stores a count too large for an int, in decimal.
    void SetInt64(const std::string& key, long long value);

    // The stored text without its first and last character (the quotes), escapes undone.
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    // Stores `value` quoted, with ", tab, line feed, NUL and backslash escaped.
    void SetString(const std::string& key, std::string_view value);

    // The numbers of a bracketed list cut at runs of `separator`; empty when the key is
    // absent. The game always uses a space.
    std::vector<int> GetIntArray(const std::string& key, char separator = ' ') const;
    void SetIntArray(const std::string& key, std::span<const int> values, char separator = ' ');

    const Entries& GetEntries() const { return entries; }

private:
    Entries entries;
};

// The game's configuration tree: filled from the options file at start-up, written back at
// shutdown, read and written by the game and the score table in between.
extern OConfig config;

}  // namespace rubello
