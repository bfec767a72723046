// Text through FreeType: faces found by the FontFinder and opened once, then measured and
// rendered with GDI-like metrics.
#pragma once

#include <memory>
#include <string_view>

#include "graphics/drawing_styles.h"

namespace rubello {

class OBitmap;

// Face names resolve through the FontFinder ("Arial" and "arial" to a metric-compatible sans,
// "Courier New" to a metric-compatible mono); each (name, bold, italic) is resolved once and
// each font file opened once for the life of the process, and each glyph of a face is loaded
// and rendered once per size. Sizes are points at 96 dots per
// inch. Text is Windows-1252 bytes. Window thread only.
class FontCache {
public:
    static FontCache& Instance();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Width (sum of the hinted advances) and height (ascent + descent) of the text's cell.
    bool Measure(const FontStyle& style, std::string_view text, int& width, int& height);
    // Paints the cell at (x, y) in the background colour and the glyphs over it, blending
    // anti-aliased edges toward the text colour; clipped to the surface.
    bool Render(const FontStyle& style, std::string_view text, OBitmap& target, int x, int y);

private:
    FontCache();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace rubello
