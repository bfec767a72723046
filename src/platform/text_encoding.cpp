// Conversion between UTF-8 (the desktop's text) and Windows-1252 (the game's character set).
#include "platform/text_encoding.h"

#include <cstdint>

#include "common/windows1252.h"

namespace rubello {

namespace {

// Encodes cp as UTF-8 in one to three bytes, with the high bits in a lead byte and 6-bit groups
// behind it. For example, U+00E9 gives 0xC0|0x03 and 0x80|0x29, that is 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Utf8ToWindows1252(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        uint8_t lead = static_cast<uint8_t>(utf8[i]);
        // The length comes from the lead byte's high bits: 110xxxxx gives 2, 1110xxxx gives 3 and
        // 11110xxx gives 4. A stray continuation byte (10xxxxxx) or 0xF8 and above gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // Only the lead byte is dropped, so the bytes after it are read again as possible starts
        // of characters.
        if (length == 0 || i + length > utf8.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x7F >> 2 = 0x1F (five bits) for two bytes,
        // 0x0F for three and 0x07 for four.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            uint8_t next = static_cast<uint8_t>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms (a character written with more bytes than it needs) are malformed.
        constexpr char32_t Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // For example, 0xC0 0x80 decodes to 0, below the 0x80 minimum, so only 0xC0 is dropped and
        // 0x80 is then skipped as a stray byte.
        if (!valid || cp < Smallest[length]) {
            ++i;
            continue;
        }
        i += length;
        // A character with no Windows-1252 byte (a negative result) is dropped, but i has already
        // moved past its whole sequence.
        if (int byte = UnicodeToWindows1252(cp); byte >= 0) out += static_cast<char>(byte);
    }
    return out;
}

std::string Windows1252ToUtf8(const std::string& text) {
    std::string out;
    for (char c : text) {
        uint8_t byte = static_cast<uint8_t>(c);
        char32_t cp = Windows1252ToUnicode(byte);
        // A 0 result for a non-zero byte means the byte has no character and is dropped. The zero
        // byte itself still becomes U+0000.
        if (cp != 0 || byte == 0) AppendUtf8(out, cp);
    }
    return out;
}

}  // namespace rubello
