// The application icon: a glossy red heart on a soft peach tile, with two small hearts.
#include "assetgen/icon.h"

#include <cairo-svg.h>

#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"
#include "assetgen/png_io.h"

namespace rubello::assetgen {

// Draws the raster icon on a 64-unit grid scaled by u = size / 64, so at 16 pixels u is 0.25. The
// tile is painted first, then the large heart, then the two small hearts.
Image AppIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double u = size / 64.0;
    auto tile = [&](cairo_t* c) { RoundedRect(c, 3 * u, 3 * u, 58 * u, 58 * u, 14 * u); };
    // The shadow is drawn only from 32 pixels up. At 16 and 24 pixels, int(2 * u) would give a
    // blur radius of 0.
    if (size >= 32) DropShadow(canvas, tile, 0, 1.5 * u, int(2 * u), Hex(0x5A1E3C, 0.4));
    tile(cr);
    VerticalGradient(cr, 3 * u, 61 * u, Hex(0xFDEDE6), Hex(0xF3C6B6));
    cairo_fill(cr);
    // At 64 pixels, big is int(49.92) = 49. The heart picture then sits at x = 7.5, and 2u lower
    // than centred.
    const int big = int(size * 0.78);
    // The Plain look makes DrawHeart return before the symbol is drawn, so the main heart is the
    // bare glossy body. Wrapping the picture in a Canvas gives a surface cairo can paint from.
    Canvas heart(DrawHeart(0, big, 1.0, HeartLook::Plain));
    cairo_set_source_surface(cr, heart.Surface(), (size - big) / 2.0, (size - big) / 2.0 + 2 * u);
    cairo_paint(cr);
    // At 64 pixels, small is int(19.2) = 19. Designs 1 and 3 go in the top right and bottom left
    // corners.
    if (size >= 32) {
        const int small = int(size * 0.3);
        Canvas blue(DrawHeart(1, small, 1.0)), yellow(DrawHeart(3, small, 1.0));
        cairo_set_source_surface(cr, blue.Surface(), size - small - 1 * u, 2 * u);
        cairo_paint(cr);
        cairo_set_source_surface(cr, yellow.Surface(), 1 * u, size - small - 3 * u);
        cairo_paint(cr);
    }
    return canvas.Snapshot();
}

namespace {

// A heart body in `colour` with the same light, outline and gloss as the game's hearts, drawn
// as vectors (no blurred shadow) so that the scalable icon stays sharp at any size.
void VectorHeart(cairo_t* cr, uint32_t colour, double cx, double cy, double w) {
    // Uses the same light and dark amounts and the same stops at 0, 0.55 and 1 as DrawHeart uses
    // for a Normal, non-bold heart, so the vector icon matches the raster ones.
    const Colour body = Hex(colour), light = Lighter(body, 0.35), dark = Darker(body, 0.28);
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - w * 0.2, cy - w * 0.25, w * 0.05, cx, cy, w * 0.62);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.55, body.r, body.g, body.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    HeartPath(cr, cx, cy, w);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_line_width(cr, w / 32);
    SetColour(cr, Darker(body, 0.45));
    cairo_stroke(cr);

    // The scale only shapes the ellipse path. Restoring before the fill keeps the fill source and
    // later drawing on the unscaled matrix.
    cairo_save(cr);
    cairo_translate(cr, cx - w * 0.22, cy - w * 0.22);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, w * 0.13, w * 0.07);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0xFFFFFF, 0.65));
    cairo_fill(cr);
}

// Draws a 256-pixel SVG with u = 4. It has no shadow and no symbols, only vector paths.
bool WriteSvgIcon(const std::string& path) {
    constexpr double size = 256, u = size / 64;
    cairo_surface_t* surface = cairo_svg_surface_create(path.c_str(), size, size);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    RoundedRect(cr, 3 * u, 3 * u, 58 * u, 58 * u, 14 * u);
    VerticalGradient(cr, 3 * u, 61 * u, Hex(0xFDEDE6), Hex(0xF3C6B6));
    cairo_fill(cr);
    // Positions and sizes match the pictures: hearts fill 28/32 of their square.
    const double big = size * 0.78 * 28 / 32, small = size * 0.3 * 28 / 32;
    // DrawHeart centres its heart 0.5 unit below the middle of its picture, where a unit is the
    // picture size / 32. For a picture of 0.78 × 256, that offset is 0.5 × 199.68 / 32 ≈ 3.12.
    VectorHeart(cr, HeartColour(0), size / 2, size / 2 + 2 * u + 0.5 * size * 0.78 / 32, big);
    // The raster small picture is 0.3 × size wide, so its middle lies 0.15 × size in from the
    // corner where AppIcon places it.
    VectorHeart(cr, HeartColour(1), size - size * 0.15 - 1 * u, 2 * u + size * 0.15, small);
    VectorHeart(cr, HeartColour(3), 1 * u + size * 0.15, size - size * 0.15 - 3 * u, small);
    // The context is destroyed and the surface finished before the status is read, so errors that
    // happen while writing the file are reported.
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace

// Stops at the first file that fails. Icons already written stay on disk, and the SVG is only
// tried after all PNGs succeed.
bool WriteIcons(const std::string& folder, std::string& error) {
    for (int size : IconSizes) {
        const std::string path = folder + "/rubello-" + std::to_string(size) + ".png";
        if (!WritePng(path, AppIcon(size))) {
            error = "cannot write " + path;
            return false;
        }
    }
    if (!WriteSvgIcon(folder + "/rubello.svg")) {
        error = "cannot write " + folder + "/rubello.svg";
        return false;
    }
    return true;
}

}  // namespace rubello::assetgen
