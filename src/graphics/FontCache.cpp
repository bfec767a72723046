// Text through FreeType and fontconfig: faces resolved and opened once, then measured and
// rendered with GDI-like metrics.
#include "graphics/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "common/windows1252.h"
#include "graphics/OBitmap.h"

namespace rubello {

namespace {

// Undefined bytes of the code page fall back to the character of the same number.
FT_ULong CodePoint(unsigned char c) {
    const char32_t cp = Windows1252ToUnicode(c);
    return cp != 0 ? cp : c;
}

// Font height in pixels for a size in points at 96 dots per inch, rounded like MulDiv.
int PixelSize(int points) {
    const int p = std::abs(points);
    const int px = (p * 96 + 36) / 72;
    return px > 0 ? px : 16;
}

constexpr size_t MaxFaceName = 31;

struct Face {
    FT_Face face = nullptr;
    bool emboldened = false;  // the file has no bold weight: thicken the outlines
    bool slanted = false;     // the file has no italic: slant the outlines
};

// The cell of one line of text.
struct Layout {
    int width = 0;
    int ascent = 0;
    int descent = 0;
};

void BlendInto(uint8_t* p, int colour, int coverage) {
    const int c[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>((p[i] * (255 - coverage) + c[i] * coverage + 127) / 255);
}

}  // namespace

struct FontCache::Impl {
    FT_Library library = nullptr;
    std::map<std::pair<std::string, int>, FT_Face> files;
    std::map<std::tuple<std::string, bool, bool>, Face> resolved;

    Impl() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
        FcInit();
    }
    ~Impl() {
        for (auto& [key, face] : files) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
        FcFini();
    }

    FT_Face OpenFile(const std::string& path, int index) {
        auto it = files.find({path, index});
        if (it != files.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library, path.c_str(), index, &face) != 0) face = nullptr;
        files[{path, index}] = face;
        return face;
    }

    Face Resolve(std::string name, bool bold, bool italic) {
        if (name.size() > MaxFaceName) name.resize(MaxFaceName);
        auto key = std::make_tuple(name, bold, italic);
        auto it = resolved.find(key);
        if (it != resolved.end()) return it->second;
        Face result;
        if (library) {
            FcPattern* pattern = FcPatternCreate();
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
            FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult fcResult;
            FcPattern* match = FcFontMatch(nullptr, pattern, &fcResult);
            FcChar8* file = nullptr;
            int index = 0;
            if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                result.face = OpenFile(reinterpret_cast<const char*>(file), index);
            }
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
        if (result.face) {
            result.emboldened = bold && !(result.face->style_flags & FT_STYLE_FLAG_BOLD);
            result.slanted = italic && !(result.face->style_flags & FT_STYLE_FLAG_ITALIC);
        }
        resolved[key] = result;
        return result;
    }

    // Sizes the face for the style; null when no face could be found.
    Face Prepare(const FontStyle& style) {
        Face f = Resolve(style.faceName, style.flags & FontStyle::Bold, style.flags & FontStyle::Italic);
        if (f.face && FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(PixelSize(style.size))) != 0) f.face = nullptr;
        return f;
    }

    // Loads one glyph (outline adjusted for synthetic styles); false for a missing glyph.
    static bool LoadGlyph(const Face& f, unsigned char c, bool render) {
        if (FT_Load_Char(f.face, CodePoint(c), FT_LOAD_DEFAULT) != 0) return false;
        if (f.slanted) FT_GlyphSlot_Oblique(f.face->glyph);
        if (f.emboldened) FT_GlyphSlot_Embolden(f.face->glyph);
        return !render || FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }

    static Layout Measure(const Face& f, std::string_view text) {
        Layout l;
        l.ascent = static_cast<int>(f.face->size->metrics.ascender >> 6);
        l.descent = static_cast<int>(-f.face->size->metrics.descender >> 6);
        for (unsigned char c : text) {
            if (LoadGlyph(f, c, false)) l.width += static_cast<int>((f.face->glyph->advance.x + 32) >> 6);
        }
        return l;
    }
};

FontCache& FontCache::Instance() {
    static FontCache cache;
    return cache;
}

FontCache::FontCache() : impl(std::make_unique<Impl>()) {}

FontCache::~FontCache() = default;

bool FontCache::Measure(const FontStyle& style, std::string_view text, int& width, int& height) {
    Face f = impl->Prepare(style);
    if (!f.face) return false;
    const Layout l = Impl::Measure(f, text);
    width = l.width;
    height = l.ascent + l.descent;
    return true;
}

bool FontCache::Render(const FontStyle& style, std::string_view text, OBitmap& target, int x, int y) {
    Face f = impl->Prepare(style);
    if (!f.face || !target.HasPixels()) return false;
    const Layout l = Impl::Measure(f, text);
    const int w = target.Width(), h = target.Height();

    const int savedFill = target.fillColour;
    target.fillColour = style.backgroundColour;
    target.Fill(Rect{x, y, x + l.width, y + l.ascent + l.descent});
    target.fillColour = savedFill;

    const int baseline = y + l.ascent;
    int penX = x;
    for (unsigned char c : text) {
        if (!Impl::LoadGlyph(f, c, true)) continue;
        const FT_GlyphSlot slot = f.face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            const int py = baseline - slot->bitmap_top + static_cast<int>(row);
            if (py < 0 || py >= h) continue;
            uint8_t* line = target.data->Row(py);
            const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
            for (unsigned col = 0; col < bm.width; ++col) {
                const int px = penX + slot->bitmap_left + static_cast<int>(col);
                if (px < 0 || px >= w || src[col] == 0) continue;
                BlendInto(line + px * 3, style.textColour, src[col]);
            }
        }
        penX += static_cast<int>((slot->advance.x + 32) >> 6);
    }

    if (style.flags & FontStyle::Underline) {
        const FT_Fixed scale = f.face->size->metrics.y_scale;
        const int thickness = std::max(1, static_cast<int>((FT_MulFix(f.face->underline_thickness, scale) + 32) >> 6));
        const int position = static_cast<int>((FT_MulFix(f.face->underline_position, scale) + 32) >> 6);
        const int top = baseline - position - thickness / 2;
        const int savedFillColour = target.fillColour;
        target.fillColour = style.textColour;
        target.Fill(Rect{x, top, x + l.width, top + thickness});
        target.fillColour = savedFillColour;
    }
    return true;
}

}  // namespace rubello
