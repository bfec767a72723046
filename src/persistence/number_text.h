// Conversions of the leading part of a text to an int, as the stored values need them.
#pragma once

#include <optional>
#include <string_view>

namespace rubello {

// Optional white space, optional sign, decimal digits; stops at the first other character.
// No digits give 0. Values beyond the int range saturate at INT_MIN / INT_MAX.
int DecimalPrefixValue(std::string_view text);

// For a text that begins with "0x": the hexadecimal digits after the prefix, read as the C
// library's "%x" reads them (larger numbers keep their low 32 bits, so "0xFFFFFFFF" is -1).
// Nothing when no hexadecimal digit follows the prefix: "0x" alone is not a number.
std::optional<int> HexPrefixValue(std::string_view text);

}  // namespace rubello
