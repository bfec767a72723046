// Text through FreeType: faces found by the FontFinder and opened once, then measured and
// rendered with GDI-like metrics.
#include "graphics/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "common/windows1252.h"
#include "graphics/FontFinder.h"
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

// One character of one face at one size, loaded once: its advance, and its anti-aliased
// coverage once it has been drawn.
struct CachedGlyph {
    bool measured = false;
    bool present = false;  // the face has the glyph
    int advance = 0;
    bool rendered = false;
    bool drawable = false;  // the glyph rendered
    int drawAdvance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<uint8_t> coverage;  // rows × width bytes
};
using GlyphSet = std::array<CachedGlyph, 256>;

// Beyond this much cached coverage, or this many sizes, the glyph cache starts afresh, so that
// text in many or huge sizes cannot fill memory.
constexpr size_t MaxCachedCoverage = 8u << 20;
constexpr size_t MaxGlyphSets = 64;

void BlendInto(uint8_t* p, int colour, int coverage) {
    const int c[3] = {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
    for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>((p[i] * (255 - coverage) + c[i] * coverage + 127) / 255);
}

}  // namespace

struct FontCache::Impl {
    FT_Library library = nullptr;
    FontFinder finder;
    std::map<std::pair<std::string, int>, FT_Face> files;
    std::map<std::tuple<std::string, bool, bool>, Face> resolved;
    std::map<std::tuple<FT_Face, FT_UInt, bool, bool>, GlyphSet> glyphs;
    size_t cachedCoverage = 0;

    Impl() {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Impl() {
        for (auto& [key, face] : files) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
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
            if (std::optional<FontFile> file = finder.Find(name, bold, italic)) result.face = OpenFile(file->path, file->index);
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
        if (!f.face) return f;
        // Setting a size, even the same one, makes the next glyph rerun the font's size
        // program: set it only when it changes.
        const FT_UInt px = static_cast<FT_UInt>(PixelSize(style.size));
        const FT_Size_Metrics& now = f.face->size->metrics;
        if ((now.x_ppem != px || now.y_ppem != px) && FT_Set_Pixel_Sizes(f.face, 0, px) != 0) f.face = nullptr;
        return f;
    }

    // Loads one glyph (outline adjusted for synthetic styles); false for a missing glyph.
    static bool LoadGlyph(const Face& f, unsigned char c, bool render) {
        if (FT_Load_Char(f.face, CodePoint(c), FT_LOAD_DEFAULT) != 0) return false;
        if (f.slanted) FT_GlyphSlot_Oblique(f.face->glyph);
        if (f.emboldened) FT_GlyphSlot_Embolden(f.face->glyph);
        return !render || FT_Render_Glyph(f.face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }

    // The glyphs of the face at its current size; references stay valid until the next call.
    GlyphSet& GlyphsOf(const Face& f) {
        if (cachedCoverage > MaxCachedCoverage || glyphs.size() > MaxGlyphSets) {
            glyphs.clear();
            cachedCoverage = 0;
        }
        return glyphs[{f.face, f.face->size->metrics.y_ppem, f.emboldened, f.slanted}];
    }

    static const CachedGlyph& Measured(GlyphSet& set, const Face& f, unsigned char c) {
        CachedGlyph& g = set[c];
        if (!g.measured) {
            g.measured = true;
            g.present = LoadGlyph(f, c, false);
            if (g.present) g.advance = static_cast<int>((f.face->glyph->advance.x + 32) >> 6);
        }
        return g;
    }

    const CachedGlyph& Rendered(GlyphSet& set, const Face& f, unsigned char c) {
        CachedGlyph& g = set[c];
        if (!g.rendered) {
            g.rendered = true;
            g.drawable = LoadGlyph(f, c, true);
            if (g.drawable) {
                const FT_GlyphSlot slot = f.face->glyph;
                const FT_Bitmap& bm = slot->bitmap;
                g.drawAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
                g.left = slot->bitmap_left;
                g.top = slot->bitmap_top;
                g.width = static_cast<int>(bm.width);
                g.rows = static_cast<int>(bm.rows);
                g.coverage.resize(static_cast<size_t>(g.width) * g.rows);
                for (int row = 0; row < g.rows; ++row)
                    std::copy_n(bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, g.width,
                                g.coverage.begin() + static_cast<ptrdiff_t>(row) * g.width);
                cachedCoverage += g.coverage.size();
            }
        }
        return g;
    }

    Layout Measure(const Face& f, std::string_view text) {
        Layout l;
        l.ascent = static_cast<int>(f.face->size->metrics.ascender >> 6);
        l.descent = static_cast<int>(-f.face->size->metrics.descender >> 6);
        GlyphSet& set = GlyphsOf(f);
        for (unsigned char c : text) {
            const CachedGlyph& g = Measured(set, f, c);
            if (g.present) l.width += g.advance;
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
    const Layout l = impl->Measure(f, text);
    width = l.width;
    height = l.ascent + l.descent;
    return true;
}

bool FontCache::Render(const FontStyle& style, std::string_view text, OBitmap& target, int x, int y) {
    Face f = impl->Prepare(style);
    if (!f.face || !target.HasPixels()) return false;
    const Layout l = impl->Measure(f, text);
    const int w = target.Width(), h = target.Height();

    const int savedFill = target.fillColour;
    target.fillColour = style.backgroundColour;
    target.Fill(Rect{x, y, x + l.width, y + l.ascent + l.descent});
    target.fillColour = savedFill;

    const int baseline = y + l.ascent;
    int penX = x;
    GlyphSet& set = impl->GlyphsOf(f);
    for (unsigned char c : text) {
        const CachedGlyph& g = impl->Rendered(set, f, c);
        if (!g.drawable) continue;
        for (int row = 0; row < g.rows; ++row) {
            const int py = baseline - g.top + row;
            if (py < 0 || py >= h) continue;
            uint8_t* line = target.data->Row(py);
            const uint8_t* src = g.coverage.data() + static_cast<ptrdiff_t>(row) * g.width;
            for (int col = 0; col < g.width; ++col) {
                const int px = penX + g.left + col;
                if (px < 0 || px >= w || src[col] == 0) continue;
                BlendInto(line + PixelOffset(px), style.textColour, src[col]);
            }
        }
        penX += g.drawAdvance;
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
