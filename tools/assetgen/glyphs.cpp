// Glyph sets: the letter set (digits, A..Z, "-", "?"), the score digits and the small glyphs
// of the hovered group's points.
#include <algorithm>

#include "assetgen/Canvas.h"
#include "assetgen/catalogue.h"
#include "assetgen/paint.h"

namespace rubello::assetgen {

namespace {

struct GlyphStyle {
    int width, height;
    double size, baseline;
    Colour top, bottom, outline;
};

// One character centred in its cell, squeezed horizontally if it would not fit.
Image Glyph(const std::string& text, const GlyphStyle& s) {
    Canvas canvas(s.width, s.height);
    cairo_t* cr = canvas.Cr();
    UseFont(cr, Face::SansBold, s.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    const double room = s.width - 4.0;
    const double squeeze = std::min(1.0, room / e.width);
    auto trace = [&](cairo_t* c) {
        UseFont(c, Face::SansBold, s.size);
        cairo_save(c);
        cairo_translate(c, s.width / 2.0, s.baseline);
        cairo_scale(c, squeeze, 1.0);
        cairo_move_to(c, -(e.x_bearing + e.width / 2), 0);
        cairo_text_path(c, text.c_str());
        cairo_restore(c);
    };
    DropShadow(
        canvas,
        [&](cairo_t* c) {
            trace(c);
            cairo_set_line_width(c, 3);
            cairo_stroke_preserve(c);
        },
        0.5, 1.5, 1, Hex(0x3A1030, 0.5));
    trace(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    SetColour(cr, s.outline);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, s.baseline - s.size * 0.72, s.baseline, s.top, s.bottom);
    cairo_fill(cr);
    // A thin gloss line across the upper half.
    cairo_save(cr);
    trace(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, 0, 0, s.width, s.baseline - s.size * 0.42);
    SetColour(cr, Hex(0xFFFFFF, 0.12));
    cairo_fill(cr);
    cairo_restore(cr);
    return canvas.Snapshot();
}

ClipPlan GlyphSet(const std::string& path, const std::vector<std::string>& characters, const GlyphStyle& style) {
    ClipPlan clip;
    clip.path = path;
    std::vector<int> indices;
    for (const std::string& c : characters) indices.push_back(clip.AddImage(Glyph(c, style), ImageKind::RawMasked));
    clip.AddSequence(indices, false);
    return clip;
}

// A small glossy heart in the glyphs' colours, centred in its cell.
Image HeartGlyph(const GlyphStyle& s) {
    Canvas canvas(s.width, s.height);
    cairo_t* cr = canvas.Cr();
    const double cx = s.width / 2.0, cy = s.baseline - s.size * 0.36, w = s.width - 3.0;
    DropShadow(
        canvas, [&](cairo_t* c) { HeartPath(c, cx, cy, w); }, 0.5, 1.5, 1, Hex(0x3A1030, 0.5));
    HeartPath(cr, cx, cy, w);
    cairo_set_line_width(cr, 2);
    SetColour(cr, s.outline);
    cairo_stroke_preserve(cr);
    VerticalGradient(cr, cy - w / 2, cy + w / 2, s.top, s.bottom);
    cairo_fill(cr);
    return canvas.Snapshot();
}

}  // namespace

ClipPlan MakeGroupGlyphClip(const std::string& path) {
    // Berry like the letters, small enough for a line of nine under the score.
    const GlyphStyle style{16, 22, 16, 17, Hex(0xD93A6C), Hex(0x6E1A58), Hex(0xFFF8F0)};
    ClipPlan clip;
    clip.path = path;
    std::vector<int> indices;
    for (char c = '0'; c <= '9'; ++c) indices.push_back(clip.AddImage(Glyph(std::string(1, c), style), ImageKind::RawMasked));
    indices.push_back(clip.AddImage(Glyph("+", style), ImageKind::RawMasked));
    indices.push_back(clip.AddImage(HeartGlyph(style), ImageKind::RawMasked));
    clip.AddSequence(indices, false);
    return clip;
}

std::vector<ClipPlan> MakeGlyphClips() {
    std::vector<std::string> letters, digits;
    for (char c = '0'; c <= '9'; ++c) digits.push_back(std::string(1, c));
    letters = digits;
    for (char c = 'A'; c <= 'Z'; ++c) letters.push_back(std::string(1, c));
    letters.push_back("-");
    letters.push_back("?");
    // Letters: berry to plum with a cream outline; a place is 25 pixels wide.
    const GlyphStyle letterStyle{24, 30, 27, 24, Hex(0xD93A6C), Hex(0x6E1A58), Hex(0xFFF8F0)};
    // Score digits: warm gold with a brown outline; a place is 22 pixels wide.
    const GlyphStyle scoreStyle{22, 30, 28, 25, Hex(0xFFE066), Hex(0xF08C00), Hex(0x6B3410)};
    return {GlyphSet("clp/alphabet/0.clp", letters, letterStyle), GlyphSet("clp/alphabet/1.clp", digits, scoreStyle)};
}

}  // namespace rubello::assetgen
