// The closing screen: thanks for playing, and four tiles of other free games with their buttons.
#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"
#include "assetgen/screens.h"

namespace rubello::assetgen {

namespace {

// The box is in screen pixels. `sky` colours the picture's gradient and `accent` its shapes.
// `motif` picks the shape: 0 for translucent circles, 1 for stars, 2 for smaller circles, anything
// else for five-circle flowers.
struct Tile {
    double x, y, w, h;
    const char* name;
    uint32_t sky, accent;
    int motif;
};

// The picture of one promoted game: a small scene of its motif under its name.
void DrawTile(Canvas& canvas, const Tile& t) {
    cairo_t* cr = canvas.Cr();
    auto card = [&](cairo_t* c) { RoundedRect(c, t.x, t.y, t.w, t.h, 12); };
    // The shadow is painted before the card so the card covers all but its offset, blurred edge.
    DropShadow(canvas, card, 0, 2, 3, Hex(0x5A1E3C, 0.35));
    card(cr);
    SetColour(cr, Hex(0xFFF8F2));
    cairo_fill(cr);
    auto picture = [&](cairo_t* c) { RoundedRect(c, t.x + 6, t.y + 6, t.w - 12, 74, 8); };
    picture(cr);
    // The gradient spans the picture's own rows, t.y + 6 to t.y + 80, so it runs from lighter sky
    // at the top to full sky at the bottom.
    VerticalGradient(cr, t.y + 6, t.y + 80, Lighter(Hex(t.sky), 0.3), Hex(t.sky));
    cairo_fill(cr);
    cairo_save(cr);
    picture(cr);
    cairo_clip(cr);
    // Seeded from the motif, so each tile's scatter is the same on every run. The Range calls
    // below are consumed in a fixed order, so reordering them changes the layout.
    Scatter rng(t.motif * 17 + 3);
    for (int i = 0; i < 9; ++i) {
        double px = t.x + rng.Range(16, t.w - 16), py = t.y + rng.Range(16, 74), r = rng.Range(6, 13);
        Colour c = Mix(Hex(t.accent), Hex(0xFFFFFF), rng.Range(0, 0.4));
        switch (t.motif) {
            case 0: cairo_arc(cr, px, py, r, 0, 2 * M_PI); c = WithAlpha(c, 0.75); break;
            case 1: StarPath(cr, px, py, r, r * 0.45, 5, rng.Range(0, 1)); break;
            case 2: cairo_arc(cr, px, py, r * 0.8, 0, 2 * M_PI); break;
            default:
                for (int k = 0; k < 5; ++k) {
                    double a = k * 2 * M_PI / 5;
                    // A fresh sub-path for each petal keeps cairo_arc from drawing a line from the
                    // previous petal.
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, px + r * 0.5 * std::cos(a), py + r * 0.5 * std::sin(a), r * 0.4, 0, 2 * M_PI);
                }
        }
        SetColour(cr, c);
        // The path is kept after the fill so the same shape can get its half-transparent white
        // outline.
        cairo_fill_preserve(cr);
        SetColour(cr, Hex(0xFFFFFF, 0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // The label's baseline sits 19 pixels below the picture's bottom edge at t.y + 80, inside the
    // card.
    DrawText(cr, Face::SansBold, 15, t.x + t.w / 2, t.y + 99, t.name, Hex(palette::Plum), Align::Centre);
}

}  // namespace

Image ClosingScreen() {
    Canvas canvas(ScreenWidth, ScreenHeight);
    cairo_t* cr = canvas.Cr();
    VerticalGradient(cr, 0, ScreenHeight, Hex(0xFBE7DE), Hex(0xF3CDBF));
    cairo_paint(cr);
    // Soft rays from the centre.
    for (int i = 0; i < 36; ++i) {
        // Each wedge covers half of its 10° slice, leaving alternating gaps. All 36 wedges form
        // one path filled once, so the 0.18 white never doubles where the wedges meet at the
        // centre.
        double a0 = i * 2 * M_PI / 36, a1 = a0 + M_PI / 36;
        cairo_move_to(cr, 400, 330);
        cairo_line_to(cr, 400 + 700 * std::cos(a0), 330 + 700 * std::sin(a0));
        cairo_line_to(cr, 400 + 700 * std::cos(a1), 330 + 700 * std::sin(a1));
        cairo_close_path(cr);
    }
    SetColour(cr, Hex(0xFFFFFF, 0.18));
    cairo_fill(cr);

    DrawOutlinedText(canvas, Face::SerifBold, 40, 400, 62, "Thanks for playing!", Hex(0xB8336A), Hex(0xFFFFFF), 2.5,
                     Align::Centre, true);
    DrawText(cr, Face::Sans, 16, 400, 92, "We hope the hearts made you smile. Come back soon!", Hex(palette::Ink),
             Align::Centre);

    // A big glossy heart with the game's name in the middle.
    Canvas big(DrawHeart(0, 240, 1.0, HeartLook::Plain));
    cairo_set_source_surface(cr, big.Surface(), 280, 170);
    cairo_paint(cr);
    DrawWordmark(canvas, 400, 470, 46);
    DrawText(cr, Face::Sans, 14, 400, 496, "More free puzzle games in Debian:", Hex(palette::Ink),
             Align::Centre);

    const Tile tiles[] = {
        {8, 108, 182, 140, "Mahjongg", 0x9FD8F0, 0x4FA3E0, 0},
        {588, 116, 182, 140, "Sudoku", 0x3C4A8E, 0xFFD75A, 1},
        {8, 405, 182, 140, "Mines", 0xC8B6E8, 0x8A5CC8, 2},
        {588, 408, 182, 140, "Lights Off", 0xBFE6B0, 0xF07AA8, 3},
    };
    // The tiles are drawn last, so they lie over the rays and text.
    for (const Tile& t : tiles) DrawTile(canvas, t);
    return canvas.Snapshot();
}

}  // namespace rubello::assetgen
