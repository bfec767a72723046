// Conversions of the leading part of a text to an int, as the stored values need them.
#include "persistence/number_text.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace rubello {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int DecimalPrefixValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    constexpr int64_t Limit = int64_t{INT_MAX} + 1;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value <= Limit; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    if (negative) return static_cast<int>(std::max(-value, int64_t{INT_MIN}));
    return static_cast<int>(std::min(value, int64_t{INT_MAX}));
}

std::optional<int> HexPrefixValue(std::string_view text) {
    if (text.size() < 3 || HexDigit(text[2]) < 0) return std::nullopt;
    // Saturates like strtoul on a 64-bit platform before the low 32 bits are taken.
    uint64_t number = 0;
    for (size_t i = 2; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
        uint64_t digit = static_cast<uint64_t>(HexDigit(text[i]));
        number = number > (UINT64_MAX >> 4) ? UINT64_MAX : (number << 4) | digit;
    }
    return static_cast<int>(static_cast<uint32_t>(number));
}

}  // namespace rubello
