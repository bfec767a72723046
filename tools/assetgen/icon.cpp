// The application icon: a glossy red heart on a soft peach tile, with two small hearts.
#include "assetgen/icon.h"

#include "assetgen/Canvas.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"
#include "assetgen/png_io.h"

namespace rubello::assetgen {

Image AppIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.Cr();
    const double u = size / 64.0;
    auto tile = [&](cairo_t* c) { RoundedRect(c, 3 * u, 3 * u, 58 * u, 58 * u, 14 * u); };
    if (size >= 32) DropShadow(canvas, tile, 0, 1.5 * u, int(2 * u), Hex(0x5A1E3C, 0.4));
    tile(cr);
    VerticalGradient(cr, 3 * u, 61 * u, Hex(0xFDEDE6), Hex(0xF3C6B6));
    cairo_fill(cr);
    const int big = int(size * 0.78);
    Canvas heart(DrawHeart(0, big, 1.0, HeartLook::Plain));
    cairo_set_source_surface(cr, heart.Surface(), (size - big) / 2.0, (size - big) / 2.0 + 2 * u);
    cairo_paint(cr);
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

bool WriteIcons(const std::string& folder, std::string& error) {
    for (int size : IconSizes) {
        const std::string path = folder + "/rubello-" + std::to_string(size) + ".png";
        if (!WritePng(path, AppIcon(size))) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

}  // namespace rubello::assetgen
