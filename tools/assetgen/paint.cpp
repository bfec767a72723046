// Shapes, gradients, shadows and text for the generator's pictures.
#include "assetgen/paint.h"

#include <algorithm>
#include <cmath>

namespace rubello::assetgen {

// Shifts each 8-bit channel out of 0xRRGGBB and scales it to 0..1, so 0xFF8000 gives r 1.0, g
// 128/255 ≈ 0.502 and b 0. Alpha is passed through as given.
Colour Hex(uint32_t rgb, double alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

// Interpolates each channel, alpha included, as a + (b − a)·t, so t = 0 gives a and t = 1 gives b.
// t is not clamped, so values outside 0..1 extrapolate past either colour.
Colour Mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white or black target takes c's own alpha, so only the colour moves and transparency is
// kept. Lighter(c, 0.3) moves each channel 30% of the way to 1.
Colour Lighter(Colour c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Colour Darker(Colour c, double t) { return Mix(c, {0, 0, 0, c.a}, t); }
Colour WithAlpha(Colour c, double alpha) { return {c.r, c.g, c.b, alpha}; }

void SetColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// The radius is clamped to half the shorter side: w = 100, h = 20, r = 12 gives r = 10, a stadium
// shape. The new sub-path keeps the first arc from being joined to an earlier current point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double width) {
    // Drawn in a unit box (x -0.5..0.5, y -0.45..0.45) and scaled to `width`.
    double s = width;
    // One scale s is used for both axes, so the heart is 0.9 × width tall, from its top lobes at
    // −0.46 to its tip at +0.45.
    auto px = [&](double x) { return cx + x * s; };
    auto py = [&](double y) { return cy + y * s; };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, px(0), py(0.45));
    cairo_curve_to(cr, px(-0.16), py(0.30), px(-0.50), py(0.10), px(-0.50), py(-0.16));
    cairo_curve_to(cr, px(-0.50), py(-0.36), px(-0.36), py(-0.46), px(-0.24), py(-0.46));
    cairo_curve_to(cr, px(-0.12), py(-0.46), px(-0.03), py(-0.40), px(0), py(-0.29));
    cairo_curve_to(cr, px(0.03), py(-0.40), px(0.12), py(-0.46), px(0.24), py(-0.46));
    cairo_curve_to(cr, px(0.36), py(-0.46), px(0.50), py(-0.36), px(0.50), py(-0.16));
    cairo_curve_to(cr, px(0.50), py(0.10), px(0.16), py(0.30), px(0), py(0.45));
    cairo_close_path(cr);
}

// Places 2·points vertices π/points apart, alternating between the outer and inner radius. The
// first vertex is an outer point at rotation − π/2, which is straight up because cairo's y grows
// downward. For 5 points, that makes 10 vertices 36° apart.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        double r = i % 2 == 0 ? outer : inner;
        double a = rotation - M_PI / 2 + i * M_PI / points;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void VerticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    // cairo_set_source holds its own reference to the pattern, so the local one can be released at
    // once.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// The shape is filled, offset by (dx, dy), into a scratch canvas the size of the target. It is
// blurred there and then painted over the whole target. It must be called before the shape itself
// is drawn so that the shape covers it. `path` runs on the scratch context and only traces.
void DropShadow(Canvas& canvas, const PathFn& path, double dx, double dy, int blur, Colour colour) {
    Canvas shadow(canvas.Width(), canvas.Height());
    cairo_t* s = shadow.Cr();
    cairo_translate(s, dx, dy);
    path(s);
    SetColour(s, colour);
    cairo_fill(s);
    shadow.Blur(blur);
    cairo_set_source_surface(canvas.Cr(), shadow.Surface(), 0, 0);
    cairo_paint(canvas.Cr());
}

void InnerShadow(Canvas& canvas, const PathFn& path, double dy, int blur, Colour colour) {
    // Everything outside the shape, shifted down and blurred, then clipped to the shape.
    Canvas shadow(canvas.Width(), canvas.Height());
    cairo_t* s = shadow.Cr();
    // With the even-odd rule, the oversized rectangle plus the shifted shape fill everything
    // except a shape-sized hole. The 50-pixel margin keeps the blur from pulling in transparency
    // at the canvas borders.
    cairo_set_fill_rule(s, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(s, -50, -50, canvas.Width() + 100, canvas.Height() + 100);
    cairo_translate(s, 0, dy);
    path(s);
    SetColour(s, colour);
    cairo_fill(s);
    shadow.Blur(blur);
    cairo_t* cr = canvas.Cr();
    // The clip to the unshifted shape is undone by cairo_restore, so later drawing on the canvas
    // is not clipped.
    cairo_save(cr);
    path(cr);
    cairo_clip(cr);
    cairo_set_source_surface(cr, shadow.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

namespace {

// Aligns by x_advance, the pen movement, not the inked width, so trailing spaces count. It reads
// the font already set on cr, so UseFont must come first.
double AlignedX(cairo_t* cr, double x, const std::string& text, Align align) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    if (align == Align::Centre) return x - e.x_advance / 2;
    if (align == Align::Right) return x - e.x_advance;
    return x;
}

}  // namespace

double TextWidth(cairo_t* cr, Face face, double size, const std::string& text) {
    cairo_save(cr);
    UseFont(cr, face, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    return e.x_advance;
}

void DrawText(cairo_t* cr, Face face, double size, double x, double y, const std::string& text, Colour colour,
              Align align) {
    cairo_save(cr);
    UseFont(cr, face, size);
    cairo_move_to(cr, AlignedX(cr, x, text, align), y);
    SetColour(cr, colour);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

void DrawOutlinedText(Canvas& canvas, Face face, double size, double x, double y, const std::string& text,
                      Colour fill, Colour outline, double outlineWidth, Align align, bool shadow) {
    // Traces the glyph outlines with the same font and alignment on any context. This lets the
    // shadow's scratch canvas and the real canvas get identical paths.
    auto trace = [&](cairo_t* c) {
        UseFont(c, face, size);
        cairo_move_to(c, AlignedX(c, x, text, align), y);
        cairo_text_path(c, text.c_str());
    };
    if (shadow)
        DropShadow(
            canvas,
            [&](cairo_t* c) {
                trace(c);
                // The stroke is twice outlineWidth because half of it lies inside the glyphs and
                // is later covered by the fill, leaving outlineWidth showing outside.
                cairo_set_line_width(c, outlineWidth * 2);
                cairo_set_line_join(c, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(c);
            },
            0, 1.5, 2, Hex(0x3A1030, 0.45));
    cairo_t* cr = canvas.Cr();
    cairo_save(cr);
    trace(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, outlineWidth * 2);
    SetColour(cr, outline);
    // The stroke comes before the fill so the fill covers the inner half of the outline.
    cairo_stroke_preserve(cr);
    SetColour(cr, fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

void DrawGradientText(cairo_t* cr, Face face, double size, double x, double y, const std::string& text,
                      Colour top, Colour bottom, double y0, double y1, Align align) {
    cairo_save(cr);
    UseFont(cr, face, size);
    cairo_move_to(cr, AlignedX(cr, x, text, align), y);
    cairo_text_path(cr, text.c_str());
    VerticalGradient(cr, y0, y1, top, bottom);
    cairo_fill(cr);
    cairo_restore(cr);
}

double Scatter::Next() {
    // Xorshift with shifts 13, 17, 5. The low 24 bits divided by 2^24 give a value in [0, 1) in
    // steps of 1/16777216.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state & 0xFFFFFF) / double(0x1000000);
}

}  // namespace rubello::assetgen
