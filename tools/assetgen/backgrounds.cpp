// The main screen's background and the sprites placed on it: logo, labels, banner, name field.
#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/buttons.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"
#include "assetgen/screens.h"
#include "game/board_geometry.h"

namespace rubello::assetgen {

namespace {

// Faint hearts scattered over a surface, for texture.
void ScatterHearts(cairo_t* cr, int w, int h, uint32_t seed, int count, double alpha) {
    // Position, size and rotation of every heart are drawn from `rng` in a fixed order per heart.
    Scatter rng(seed);
    for (int i = 0; i < count; ++i) {
        double x = rng.Range(0, w), y = rng.Range(0, h), s = rng.Range(10, 26);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The translation comes first, so each heart turns about its own position by up to half a
        // radian either way.
        cairo_rotate(cr, rng.Range(-0.5, 0.5));
        HeartPath(cr, 0, 0, s);
        // cairo keeps the path in device space, so restoring the matrix before filling still fills
        // the rotated heart.
        cairo_restore(cr);
        SetColour(cr, Hex(0xE89AAE, alpha));
        cairo_fill(cr);
    }
}

// A recessed rounded box (score and level wells) with a small caption tab above it.
void Well(Canvas& canvas, double x, double y, double w, double h, const std::string& caption) {
    cairo_t* cr = canvas.Cr();
    // The lambda rebuilds the same path each time it is needed, because fill and stroke consume
    // it; the box is filled, shadowed inside by InnerShadow, then built again for the white rim.
    auto box = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, 10); };
    box(cr);
    VerticalGradient(cr, y, y + h, Hex(0xF3D2C8), Hex(0xFBE9E2));
    cairo_fill(cr);
    InnerShadow(canvas, box, 2, 2, Hex(0x6B2C5F, 0.35));
    box(cr);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Hex(0xFFFFFF, 0.8));
    cairo_stroke(cr);
    if (!caption.empty()) {
        // Tab width is the caption width plus 7 pixels of padding on each side; the text starts at
        // x + 17, 7 pixels inside the tab that starts at x + 10.
        double tw = TextWidth(cr, Face::SansBold, 10, caption) + 14;
        // The 13-pixel tab runs from y - 7 to y + 6, straddling the well's top edge, and a radius
        // of half its height makes its ends round.
        RoundedRect(cr, x + 10, y - 7, tw, 13, 6.5);
        SetColour(cr, Hex(0xB24C74));
        cairo_fill(cr);
        DrawText(cr, Face::SansBold, 10, x + 17, y + 3, caption, Hex(0xFFFFFF));
    }
}

}  // namespace

void DrawWordmark(Canvas& canvas, double cx, double baseline, double size) {
    // The white outline is drawn first, so the gradient text drawn next at the same place sits on
    // top of it.
    DrawOutlinedText(canvas, Face::SerifBold, size, cx, baseline, "Rubello", Hex(0xFFFFFF), Hex(0xFFFFFF),
                     size * 0.09, Align::Centre, true);
    // The gradient runs from 0.7 of the size above the baseline down to the baseline: size 42 at
    // baseline 68 spans y 38.6 to 68.
    DrawGradientText(canvas.Cr(), Face::SerifBold, size, cx, baseline, "Rubello", Hex(0xE8457A), Hex(0x8E1F5A),
                     baseline - size * 0.7, baseline, Align::Centre);
}

Image MainBackground() {
    Canvas canvas(ScreenWidth, ScreenHeight);
    cairo_t* cr = canvas.Cr();
    VerticalGradient(cr, 0, ScreenHeight, Hex(0xFBE7DE), Hex(0xF5D2C4));
    cairo_paint(cr);
    // Seed 7, 70 hearts at 10 percent opacity over the gradient.
    ScatterHearts(cr, ScreenWidth, ScreenHeight, 7, 70, 0.10);

    // Board: a rosewood frame around a cream well of 17 x 17 cells from (13, 13) to (557, 557).
    auto frame = [](cairo_t* c) { RoundedRect(c, 3, 3, 564, 564, 14); };
    // The shadow goes down before the frame fill so that the frame covers all of it except the
    // offset edge.
    DropShadow(canvas, frame, 0, 3, 4, Hex(0x5A1E3C, 0.4));
    frame(cr);
    VerticalGradient(cr, 3, 567, Hex(0xD9668C), Hex(0x9C2F5E));
    cairo_fill(cr);
    // Highlight over the upper half of the frame, fading from 35 percent white to nothing by y
    // 200.
    RoundedRect(cr, 5, 5, 560, 280, 12);
    VerticalGradient(cr, 5, 200, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0));
    cairo_fill(cr);
    auto well = [](cairo_t* c) { RoundedRect(c, 11, 11, 548, 548, 6); };
    well(cr);
    SetColour(cr, Hex(0xFFF3EC));
    cairo_fill(cr);
    // Cells where row + col is even are gathered into one path and filled once in a slightly
    // deeper shade; the odd cells keep the well's cream.
    for (int row = 0; row < BoardRows; ++row)
        for (int col = 0; col < BoardColumns; ++col) {
            if ((row + col) % 2) continue;
            cairo_rectangle(cr, BoardOriginX + CellSize * col, BoardOriginY + CellSize * row, CellSize, CellSize);
        }
    SetColour(cr, Hex(0xFBE4DA));
    cairo_fill(cr);
    // The inner shadow comes after the checker pattern so it darkens the edge cells as well.
    InnerShadow(canvas, well, 3, 3, Hex(0x5A1E3C, 0.45));

    // Right panel: a soft card behind the buttons, score and level.
    auto panel = [](cairo_t* c) { RoundedRect(c, 568, 30, 226, 562, 16); };
    DropShadow(canvas, panel, 0, 2, 4, Hex(0x5A1E3C, 0.22));
    panel(cr);
    VerticalGradient(cr, 30, 592, Hex(0xFFF8F3, 0.9), Hex(0xFCE9E1, 0.9));
    cairo_fill(cr);
    // An empty caption skips the tab, so the second well is plain.
    Well(canvas, 572, 430, 214, 38, "SCORE");
    Well(canvas, 594, 504, 176, 30, "");
    return canvas.Snapshot();
}

Image Logo() {
    Canvas canvas(200, 88);
    cairo_t* cr = canvas.Cr();
    // Heart designs in left-to-right order.
    const int designs[] = {0, 3, 1, 2, 5};
    for (int i = 0; i < 5; ++i) {
        Image heart = DrawHeart(designs[i], 24, 1.0);
        // Wrapping the heart image in a Canvas gives cairo a surface to paint from.
        Canvas h(heart);
        // Hearts stand 30 pixels apart from x 28 (28, 58, 88, 118, 148), with odd ones 5 pixels
        // lower for a staggered row.
        double x = 28 + i * 30, y = 2 + (i % 2) * 5;
        cairo_set_source_surface(cr, h.Surface(), x, y);
        cairo_paint(cr);
    }
    DrawWordmark(canvas, 100, 68, 42);
    DrawText(cr, Face::SansBold, 11, 100, 84, "burst the hearts!", Hex(0x8E3A66), Align::Centre);
    return canvas.Snapshot();
}

Image PanelDecoration() {
    Canvas canvas(110, 72);
    cairo_t* cr = canvas.Cr();
    struct Placed { int design; double x, y, size, angle; };
    const Placed hearts[] = {{4, 6, 20, 40, -0.3}, {0, 36, 4, 48, 0.05}, {1, 66, 22, 40, 0.3}};
    for (const Placed& p : hearts) {
        Canvas h(DrawHeart(p.design, int(p.size), 1.0));
        cairo_save(cr);
        // Moving to the heart's centre makes the rotation turn it about its centre; the source
        // offset of half its size puts its top-left corner back.
        cairo_translate(cr, p.x + p.size / 2, p.y + p.size / 2);
        cairo_rotate(cr, p.angle);
        cairo_set_source_surface(cr, h.Surface(), -p.size / 2, -p.size / 2);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return canvas.Snapshot();
}

Image CursorFrame() {
    // The canvas is one cell in size, so the frame overlays exactly one board cell.
    Canvas canvas(CellSize, CellSize);
    cairo_t* cr = canvas.Cr();
    // Plum outside, a white line inside: it reads on light cells and on every heart colour.
    RoundedRect(cr, 1.5, 1.5, CellSize - 3, CellSize - 3, 7);
    cairo_set_line_width(cr, 2.4);
    SetColour(cr, Hex(palette::Plum));
    cairo_stroke(cr);
    // The outer 2.4-wide stroke on a path inset 1.5 covers 0.3 to 2.7 pixels from each edge; this
    // 1.2-wide stroke at 3.4 covers 2.8 to 4.0, just inside it.
    RoundedRect(cr, 3.4, 3.4, CellSize - 6.8, CellSize - 6.8, 5.5);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Hex(0xFFFFFF, 0.9));
    cairo_stroke(cr);
    return canvas.Snapshot();
}

Image GroupPlate() {
    // The well starts 8 pixels down so that its caption tab fits above it, and is short enough
    // to leave a gap above the level name, whose letters may land up to 15 pixels high.
    Canvas canvas(214, 31);
    // The tab spans y 1 to 14 and the 23-pixel well ends at y 31, the canvas bottom.
    Well(canvas, 0, 8, 214, 23, "GROUP");
    return canvas.Snapshot();
}

Image StatusLabel(const std::string& title, const std::string& hint) {
    Canvas canvas(220, 36);
    cairo_t* cr = canvas.Cr();
    auto badge = [](cairo_t* c) { RoundedRect(c, 3, 2, 214, 30, 15); };
    // The badge leaves 3 pixels at the sides and 4 below inside the 220 x 36 canvas for its
    // shadow.
    DropShadow(canvas, badge, 0, 1.5, 2, Hex(0x5A1E3C, 0.4));
    badge(cr);
    VerticalGradient(cr, 2, 32, Hex(0x57B870), Hex(0x2F8A4A));
    // fill_preserve keeps the badge path for the dark green rim stroked next.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Hex(0x1F6636));
    cairo_stroke(cr);
    DrawOutlinedText(canvas, Face::SansBold, 18, 14, 24, title, Hex(0xFFFFFF), Hex(0x1F6636), 1.2, Align::Left,
                     false);
    // The hint starts 10 pixels after the end of the title, which starts at x 14, measured with
    // the same face and size.
    double x = 14 + TextWidth(cr, Face::SansBold, 18, title) + 10;
    DrawText(cr, Face::Sans, 11, x, 22, hint, Hex(0xEFFFF2));
    return canvas.Snapshot();
}

Image Banner() {
    Canvas canvas(BannerWidth, BannerHeight);
    cairo_t* cr = canvas.Cr();
    auto card = [](cairo_t* c) { RoundedRect(c, 5, 4, 300, 104, 18); };
    // The card spans x 5 to 305 and y 4 to 108, leaving room around it for the shadow.
    DropShadow(canvas, card, 0, 3, 4, Hex(0x5A1E3C, 0.5));
    card(cr);
    VerticalGradient(cr, 4, 108, Hex(0xFFF9F4), Hex(0xFBE2D8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    SetColour(cr, Hex(0xD9668C));
    cairo_stroke(cr);
    // Centred at x 155, the middle of the card (5 + 300 / 2).
    DrawWordmark(canvas, 155, 60, 42);
    DrawText(cr, Face::SansBold, 14, 155, 90, "Click to continue", Hex(0x8E3A66), Align::Centre);
    return canvas.Snapshot();
}

std::vector<Image> NameFieldLooks() {
    std::vector<Image> looks;
    // Three looks: state 1 has a deeper inner shadow, state 2 adds a yellow glow, and states 1 and
    // 2 get a berry rim in place of the pink one.
    for (int state = 0; state < 3; ++state) {
        Canvas canvas(280, 60);
        cairo_t* cr = canvas.Cr();
        auto box = [](cairo_t* c) { RoundedRect(c, 3, 8, 274, 46, 12); };
        // The glow is drawn before the dark shadow and the box, so both sit over it.
        if (state == 2) DropShadow(canvas, box, 0, 0, 3, Hex(0xFFD27A, 1.0));
        DropShadow(canvas, box, 0, 1.5, 2, Hex(0x5A1E3C, 0.35));
        box(cr);
        SetColour(cr, Hex(0xFFFFFF));
        cairo_fill(cr);
        InnerShadow(canvas, box, state == 1 ? 3 : 2, 2, Hex(0x5A1E3C, state == 1 ? 0.45 : 0.25));
        box(cr);
        cairo_set_line_width(cr, 2);
        SetColour(cr, state == 0 ? Hex(0xD07A98) : Hex(palette::Berry));
        cairo_stroke(cr);
        looks.push_back(canvas.Snapshot());
    }
    return looks;
}

}  // namespace rubello::assetgen
