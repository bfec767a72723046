// Conversion between UTF-8 (the desktop's text) and Windows-1252 (the game's character set).
#pragma once

#include <string>

namespace rubello {

// Characters Windows-1252 cannot hold, and malformed UTF-8, are dropped.
std::string Utf8ToWindows1252(const std::string& utf8);
std::string Windows1252ToUtf8(const std::string& text);

}  // namespace rubello
