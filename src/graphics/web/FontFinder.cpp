// The page's font files: the Liberation Sans and Mono faces shipped in the page's data under
// /fonts. Courier and mono names give the mono family, everything else the sans.
#include "graphics/FontFinder.h"

#include <algorithm>
#include <cctype>

namespace rubello {

namespace {

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

FontFinder::FontFinder() = default;

FontFinder::~FontFinder() = default;

std::optional<FontFile> FontFinder::Find(const std::string& name, bool bold, bool italic) {
    const std::string lowered = Lowered(name);
    const bool mono = lowered.find("courier") != std::string::npos || lowered.find("mono") != std::string::npos;
    const char* family = mono ? "Mono" : "Sans";
    const char* style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    return FontFile{std::string("/fonts/Liberation") + family + "-" + style + ".ttf", 0};
}

}  // namespace rubello
