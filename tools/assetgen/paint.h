// Drawing helpers shared by every picture: colours, shapes, gradients, shadows and text.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

#include "assetgen/Canvas.h"
#include "assetgen/Fonts.h"

namespace rubello::assetgen {

struct Colour {
    double r = 0, g = 0, b = 0, a = 1;
};

Colour Hex(uint32_t rgb, double alpha = 1.0);
Colour Mix(Colour a, Colour b, double t);
Colour Lighter(Colour c, double t);
Colour Darker(Colour c, double t);
Colour WithAlpha(Colour c, double alpha);
void SetColour(cairo_t* cr, Colour c);

// The game's palette.
namespace palette {
inline constexpr uint32_t Screen = 0xF9E1D6;   // window background, soft peach
inline constexpr uint32_t Cream = 0xFFF6EE;    // card surfaces
inline constexpr uint32_t Berry = 0xC2386B;    // main accent
inline constexpr uint32_t Plum = 0x6B2C5F;     // titles and dark text
inline constexpr uint32_t Rose = 0xF0A0B4;     // soft accent
inline constexpr uint32_t Ink = 0x4A2740;      // body text
inline constexpr uint32_t ListText = 0x3131BA; // text the game draws itself on lists and help
}  // namespace palette

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Heart outline whose bounding box is centred on (cx, cy) with the given width.
void HeartPath(cairo_t* cr, double cx, double cy, double width);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotation = 0.0);

// Sets a vertical linear gradient from `top` at y0 to `bottom` at y1 as the source.
void VerticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);

using PathFn = std::function<void(cairo_t*)>;
// Paints a soft shadow of the shape traced by `path`, offset and blurred, under what follows.
void DropShadow(Canvas& canvas, const PathFn& path, double dx, double dy, int blur, Colour colour);
// Soft glow inside the shape's edge (a recessed look): dark at the top edge, fading inward.
void InnerShadow(Canvas& canvas, const PathFn& path, double dy, int blur, Colour colour);

enum class Align { Left, Centre, Right };

double TextWidth(cairo_t* cr, Face face, double size, const std::string& text);
// Draws text with its baseline at y; x is the left edge, centre or right edge by `align`.
void DrawText(cairo_t* cr, Face face, double size, double x, double y, const std::string& text,
              Colour colour, Align align = Align::Left);
// Text with an outline of `outline` pixels around it and an optional soft drop shadow.
void DrawOutlinedText(Canvas& canvas, Face face, double size, double x, double y, const std::string& text,
                      Colour fill, Colour outline, double outlineWidth, Align align = Align::Left,
                      bool shadow = true);
// Text filled with a vertical gradient between `top` and `bottom` (y0..y1).
void DrawGradientText(cairo_t* cr, Face face, double size, double x, double y, const std::string& text,
                      Colour top, Colour bottom, double y0, double y1, Align align = Align::Left);

// A small deterministic generator for scattered decoration (no global state).
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed * 2654435761u + 1) {}
    // Uniform in [0, 1).
    double Next();
    double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t state;
};

}  // namespace rubello::assetgen
