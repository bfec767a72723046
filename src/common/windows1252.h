// The Windows-1252 code page, the game's character set for everything it shows and types.
#pragma once

#include <cstdint>

namespace rubello {

// The code point of a byte; 0 for the five bytes the code page leaves undefined.
char32_t Windows1252ToUnicode(uint8_t byte);

// The byte that holds a code point, or -1 when the code page has no such character.
int UnicodeToWindows1252(char32_t codePoint);

}  // namespace rubello
