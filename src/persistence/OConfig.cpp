// The configuration tree: an ordered map from dotted keys to value texts, with its nested
// text format and typed getters and setters.
#include "persistence/OConfig.h"

#include <string>

#include "persistence/config_text_reader.h"
#include "persistence/number_text.h"

namespace rubello {

OConfig config;

namespace {

// The bytes a quoted value escapes, and the letter that follows the backslash for each.
constexpr std::string_view EscapedBytes("\n\t\0\"\\", 5);
// Both views get their length 5 explicitly, because the NUL in EscapedBytes would otherwise end
// the literal after its second byte. Index k of one pairs with index k of the other, so a line
// feed (index 0) is written as a backslash followed by 'n'.
constexpr std::string_view EscapeLetters("nt0\"\\", 5);

// The stored text without its first and last character (quotes or brackets, not checked).
std::string_view Inner(const std::string& stored) {
    // A stored value of fewer than two characters, such as a lone quote, reads as empty text
    // instead of making size() - 2 wrap around.
    if (stored.size() < 2) return {};
    return std::string_view(stored).substr(1, stored.size() - 2);
}

// "A..B" gives "A", "" and "B". A key without a dot gives one part, and a trailing dot gives an
// empty last part.
std::vector<std::string_view> SplitAtDots(std::string_view key) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t dot; (dot = key.find('.', start)) != std::string_view::npos; start = dot + 1) {
        parts.push_back(key.substr(start, dot - start));
    }
    parts.push_back(key.substr(start));
    return parts;
}

// Writes the closing lines of the open blocks from level `from` - 1 down to level `to`.
void CloseBlocks(std::string& out, size_t from, size_t to) {
    // Counts down from `from` - 1 to `to`, so nothing is written when `from` <= `to`. With from 3
    // and to 1 it writes "\t\t}" and then "\t}".
    for (size_t level = from; level-- > to;) {
        out.append(level, '\t');
        out += "}\n";
    }
}

}  // namespace

bool OConfig::Parse(std::string_view text) {
    entries.clear();
    // When the text holds no NUL, find returns npos and substr keeps the whole text.
    return ReadConfigText(text.substr(0, text.find('\0')), entries);
}

std::string OConfig::Serialize() const {
    std::string out;
    std::vector<std::string_view> openBlocks;
    // All keys that share a dotted prefix are adjacent in the map's byte order, so each block
    // opens and closes only once.
    for (const auto& [key, value] : entries) {
        std::vector<std::string_view> blocks = SplitAtDots(key);
        std::string_view leaf = blocks.back();
        blocks.pop_back();

        // The number of leading block names this key shares with the previous one. After
        // "Game.Options.Level", the key "Game.Score" has common 1, which closes "Options" and
        // opens nothing.
        size_t common = 0;
        while (common < openBlocks.size() && common < blocks.size() && openBlocks[common] == blocks[common]) {
            ++common;
        }
        CloseBlocks(out, openBlocks.size(), common);
        for (size_t level = common; level < blocks.size(); ++level) {
            out.append(level, '\t');
            out += blocks[level];
            out += " = {\n";
        }
        out.append(blocks.size(), '\t');
        out += leaf;
        out += '=';
        out += value;
        out += '\n';
        // The views point into keys owned by `entries`, so they stay valid for the whole loop.
        openBlocks = std::move(blocks);
    }
    // Closes the blocks still open after the last key; an empty tree gives an empty text.
    CloseBlocks(out, openBlocks.size(), 0);
    return out;
}

int OConfig::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    const std::string& stored = it->second;
    // "0x1F" gives 31 and "0x" gives `defaultValue`. Anything else goes through the decimal
    // reader, so "12abc" gives 12 and a quoted string gives 0.
    if (stored.starts_with("0x")) return HexPrefixValue(stored).value_or(defaultValue);
    return DecimalPrefixValue(stored);
}

void OConfig::SetInt(const std::string& key, int value) { entries[key] = std::to_string(value); }

// Written unquoted like SetInt; GetInt reads a value beyond the int range back as INT_MAX or
// INT_MIN.
void OConfig::SetInt64(const std::string& key, long long value) { entries[key] = std::to_string(value); }

std::string OConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries.find(key);
    if (it == entries.end()) return defaultValue;
    // Inner does not check for quotes, so an unquoted stored value "abc" reads as "b".
    std::string_view escaped = Inner(it->second);
    std::string value;
    value.reserve(escaped.size());
    for (size_t i = 0; i < escaped.size(); ++i) {
        size_t kind = std::string_view::npos;
        // A backslash as the last character stays as it is. For the stored text between the quotes
        // a, backslash, n, b, the result is a, line feed, b.
        if (escaped[i] == '\\' && i + 1 < escaped.size()) kind = EscapeLetters.find(escaped[i + 1]);
        if (kind == std::string_view::npos) {
            value += escaped[i];  // an unknown escape keeps its backslash as a plain character
        } else {
            value += EscapedBytes[kind];
            ++i;
        }
    }
    return value;
}

void OConfig::SetString(const std::string& key, std::string_view value) {
    std::string stored = "\"";
    stored.reserve(value.size() + 2);
    for (char c : value) {
        size_t kind = EscapedBytes.find(c);
        if (kind == std::string_view::npos) {
            stored += c;
        } else {
            stored += '\\';
            stored += EscapeLetters[kind];
        }
    }
    stored += '"';
    entries[key] = std::move(stored);
}

std::vector<int> OConfig::GetIntArray(const std::string& key, char separator) const {
    std::vector<int> values;
    auto it = entries.find(key);
    if (it == entries.end()) return values;
    std::string_view list = Inner(it->second);
    size_t pos = 0;
    while (true) {
        while (pos < list.size() && list[pos] == separator) ++pos;
        if (pos >= list.size()) return values;
        size_t end = list.find(separator, pos);
        if (end == std::string_view::npos) end = list.size();
        // An empty list gives an empty vector, so does an absent key. A piece without digits, such
        // as "x", is still added, as 0.
        values.push_back(DecimalPrefixValue(list.substr(pos, end - pos)));
        pos = end;
    }
}

void OConfig::SetIntArray(const std::string& key, std::span<const int> values, char separator) {
    // An empty span stores "[]", which GetIntArray reads back as an empty list.
    std::string stored = "[";
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) stored += separator;
        stored += std::to_string(values[i]);
    }
    stored += ']';
    entries[key] = std::move(stored);
}

}  // namespace rubello
