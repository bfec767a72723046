// Heart pictures: a glossy body in the design's colour and a symbol that tells designs apart.
#include "assetgen/hearts.h"

#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/paint.h"

namespace rubello::assetgen {

namespace {

enum class Symbol { Dot, Star, Stripes, Ring, Diamond, Plus, Flower, Triangle, ThreeDots, Cross, Moon, Heart };

struct Design {
    uint32_t colour;
    Symbol symbol;
    bool darkSymbol;     // light bodies carry a dark symbol for contrast
    bool bold = false;   // a larger, fully opaque black or white symbol
};

// The first six are the designs of the six colours at first start: the most distinct hues.
// The last six are the high-contrast set: bodies from near black to light yellow, each a step
// of lightness apart that survives greyscale and red-green colour blindness, with six symbols
// of different outline.
constexpr Design Designs[HeartDesignCount] = {
    {0xE8344E, Symbol::Dot, false},     {0x2F7BE0, Symbol::Star, false},   {0x2EAA4A, Symbol::Stripes, false},
    {0xF7C21E, Symbol::Ring, true},     {0x9247CF, Symbol::Diamond, false}, {0xF5781E, Symbol::Plus, false},
    {0xF266B5, Symbol::Flower, false},  {0x17B3AE, Symbol::Triangle, false}, {0xA5D63A, Symbol::ThreeDots, true},
    {0x9A5B34, Symbol::Cross, false},  {0x2D3A99, Symbol::Moon, false},   {0xA9B3C2, Symbol::Heart, true},
    {0x141833, Symbol::Ring, false, true},    {0x6E2A80, Symbol::Plus, false, true},
    {0x2F6FD0, Symbol::Triangle, false, true}, {0xE8841A, Symbol::Stripes, true, true},
    {0x86CEEA, Symbol::Moon, true, true},     {0xFFF06A, Symbol::Star, true, true},
};

// Traces the symbol centred on (cx, cy) in a heart `w` pixels wide; filled by the caller.
void SymbolPath(cairo_t* cr, Symbol symbol, double cx, double cy, double w) {
    double u = w / 28.0;  // designed for a 28-pixel heart
    switch (symbol) {
        case Symbol::Dot: cairo_arc(cr, cx, cy, 4.2 * u, 0, 2 * M_PI); break;
        case Symbol::Star: StarPath(cr, cx, cy + 0.3 * u, 6.2 * u, 2.6 * u, 5); break;
        case Symbol::Stripes:
            for (int i = -1; i <= 1; ++i) {
                double x = cx + i * 6 * u;
                cairo_move_to(cr, x - 1.6 * u - 4 * u, cy + 8 * u);
                cairo_line_to(cr, x + 1.6 * u - 4 * u, cy + 8 * u);
                cairo_line_to(cr, x + 1.6 * u + 4 * u, cy - 8 * u);
                cairo_line_to(cr, x - 1.6 * u + 4 * u, cy - 8 * u);
                cairo_close_path(cr);
            }
            break;
        case Symbol::Ring:
            cairo_arc(cr, cx, cy, 5.4 * u, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, 3.0 * u, 2 * M_PI, 0);
            break;
        case Symbol::Diamond:
            cairo_move_to(cr, cx, cy - 6.5 * u);
            cairo_line_to(cr, cx + 4.6 * u, cy);
            cairo_line_to(cr, cx, cy + 6.5 * u);
            cairo_line_to(cr, cx - 4.6 * u, cy);
            cairo_close_path(cr);
            break;
        case Symbol::Plus:
            RoundedRect(cr, cx - 1.9 * u, cy - 6 * u, 3.8 * u, 12 * u, 1 * u);
            RoundedRect(cr, cx - 6 * u, cy - 1.9 * u, 12 * u, 3.8 * u, 1 * u);
            break;
        case Symbol::Flower:
            for (int i = 0; i < 5; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 5;
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + 3.6 * u * std::cos(a), cy + 3.6 * u * std::sin(a), 2.5 * u, 0, 2 * M_PI);
            }
            break;
        case Symbol::Triangle:
            cairo_move_to(cr, cx, cy - 6 * u);
            cairo_line_to(cr, cx + 6.2 * u, cy + 5 * u);
            cairo_line_to(cr, cx - 6.2 * u, cy + 5 * u);
            cairo_close_path(cr);
            break;
        case Symbol::ThreeDots:
            for (int i = 0; i < 3; ++i) {
                double a = -M_PI / 2 + i * 2 * M_PI / 3;
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx + 4 * u * std::cos(a), cy + 4 * u * std::sin(a), 2.3 * u, 0, 2 * M_PI);
            }
            break;
        case Symbol::Cross:
            for (double angle : {M_PI / 4, -M_PI / 4}) {
                cairo_save(cr);
                cairo_translate(cr, cx, cy);
                cairo_rotate(cr, angle);
                RoundedRect(cr, -1.9 * u, -6.5 * u, 3.8 * u, 13 * u, 1 * u);
                cairo_restore(cr);
            }
            break;
        case Symbol::Moon:
            cairo_arc(cr, cx, cy, 5.6 * u, 0, 2 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx + 2.8 * u, cy - 1.8 * u, 4.6 * u, 2 * M_PI, 0);
            break;
        case Symbol::Heart: HeartPath(cr, cx, cy, 12 * u); break;
    }
}

// Gloss on the upper left lobe, then the finished picture.
Image GlossAndSnapshot(Canvas& canvas, double cx, double cy, double w, HeartLook look) {
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.22, cy - w * 0.22);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, w * 0.13, w * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF, look == HeartLook::Highlighted ? 0.85 : 0.65));
    cairo_fill(cr);
    return canvas.Snapshot();
}

}  // namespace

uint32_t HeartColour(int design) { return Designs[design % HeartDesignCount].colour; }

Image DrawHeart(int design, int size, double scale, HeartLook look) {
    const Design& d = Designs[design % HeartDesignCount];
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double unit = size / 32.0;
    const double w = 28 * unit * scale;
    const double cx = size / 2.0, cy = size / 2.0 + 0.5 * unit;
    Colour body = Hex(d.colour);
    if (look == HeartLook::Highlighted) body = Lighter(body, 0.12);
    auto outline = [&](cairo_t* c) { HeartPath(c, cx, cy, w); };

    if (look == HeartLook::Highlighted) {
        // A golden halo around the heart.
        DropShadow(canvas, outline, 0, 0, int(std::ceil(1.5 * unit)), Hex(0xFFB020, 1.0));
        DropShadow(canvas, outline, 0, 0, int(std::ceil(1.0 * unit)), Hex(0xFFC83A, 1.0));
    } else {
        DropShadow(canvas, outline, 0, 1.0 * unit, int(std::ceil(unit)), Hex(0x5A1E30, 0.35));
    }

    // Body: lit from the top left.
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - w * 0.2, cy - w * 0.25, w * 0.05, cx, cy, w * 0.62);
    // Bold designs keep a flatter body, so its brightness stays the design's own.
    Colour light = Lighter(body, d.bold ? 0.15 : 0.35), dark = Darker(body, d.bold ? 0.2 : 0.28);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    outline(cr);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    if (look == HeartLook::Highlighted) {
        cairo_set_line_width(cr, 1.5 * unit);
        SetColour(cr, Hex(0xFFF6D0));
    } else {
        cairo_set_line_width(cr, std::max(0.8, 0.9 * unit * scale));
        SetColour(cr, Darker(body, 0.45));
    }
    cairo_stroke(cr);

    // Symbol, slightly below the middle where the heart is widest.
    if (look == HeartLook::Plain) return GlossAndSnapshot(canvas, cx, cy, w, look);
    cairo_save(cr);
    outline(cr);
    cairo_clip(cr);
    SymbolPath(cr, d.symbol, cx, cy + 0.5 * unit * scale, d.bold ? w * 1.2 : w);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    if (d.bold) {
        SetColour(cr, d.darkSymbol ? Hex(0x111111) : Hex(0xFFFFFF));
    } else {
        SetColour(cr, d.darkSymbol ? WithAlpha(Darker(body, 0.6), 0.85) : Hex(0xFFFFFF, 0.92));
    }
    // The symbol only tints the body and never adds coverage at its soft edge, so every
    // design has the same silhouette: the game paints one design over a heart of another.
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    cairo_fill(cr);
    cairo_restore(cr);

    return GlossAndSnapshot(canvas, cx, cy, w, look);
}

}  // namespace rubello::assetgen
