// A short line of text shown as glyph sprites that fly in and land on their places.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "widgets/ABallStr.h"

namespace rubello {

class OEngine;

// The glyphs are clips of `screen`, which owns them; the screen must outlive the string (it
// removes them in `Clear` and on destruction).
class AStringB {
public:
    static constexpr int GlyphPitch = 25;

    AStringB() = default;
    AStringB(OEngine* screen, int x, int y, std::string_view text, int rise);
    ~AStringB();
    AStringB(const AStringB&) = delete;
    AStringB& operator=(const AStringB&) = delete;

    // Adds one glyph per non-space character; x = −1 centres the row on the screen. The
    // glyphs start `rise` pixels above the row.
    void Show(OEngine* screen, int x, int y, std::string_view text, int rise);
    void Clear();

    std::string text;
    std::vector<ABallStr*> glyphs;
    OEngine* screen = nullptr;
    int x = 0;
    int y = 0;
};

// The letter-set frame of a character, or −1 for one without a glyph of its own.
int GlyphFrame(char c);

}  // namespace rubello
