// Font files through fontconfig.
#include "graphics/FontFinder.h"

#include <fontconfig/fontconfig.h>

namespace rubello {

// FcInit loads the default fontconfig configuration; Find passes null as the configuration, so
// every match uses the one set up here.
FontFinder::FontFinder() { FcInit(); }

FontFinder::~FontFinder() { FcFini(); }

std::optional<FontFile> FontFinder::Find(const std::string& name, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configuration's aliases can swap the requested family for a substitute before matching,
    // and FcDefaultSubstitute fills in the properties left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult fcResult;
    FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
    std::optional<FontFile> found;
    FcChar8* file = nullptr;
    // A match without a file name gives none; a missing face index leaves 0.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path is copied into the result here because it points into `match`, which is
        // destroyed below.
        found = FontFile{reinterpret_cast<const char*>(file), index};
    }
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace rubello
