// Cairo canvas: creation, conversion to straight-alpha pictures and blurring.
#include "assetgen/Canvas.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace rubello::assetgen {

// The surface is made before the context that draws on it. The header declares surface before cr,
// and members are initialised in that order.
Canvas::Canvas(int width, int height)
    : width(width),
      height(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr(cairo_create(surface.get())) {
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GOOD);
}

Canvas::Canvas(const Image& image) : Canvas(image.Width(), image.Height()) {
    // Cairo is flushed before its pixels are written directly.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            const Rgba& p = image.At(x, y);
            // Colours are premultiplied by alpha and rounded. For example, c = 200 with a = 128
            // gives (25600 + 127) / 255 = 100.
            auto pre = [&](int c) { return uint32_t((c * p.a + 127) / 255); };
            // Cairo's ARGB32 word: alpha in the top byte, then red, green and blue.
            row[x] = (uint32_t(p.a) << 24) | (pre(p.r) << 16) | (pre(p.g) << 8) | pre(p.b);
        }
    }
    // Tells cairo that its pixels changed outside its own drawing calls.
    cairo_surface_mark_dirty(surface.get());
}

Image Canvas::Snapshot() const {
    // Pending drawing has to reach the pixels before they are read.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t v = row[x];
            int a = int(v >> 24);
            // Fully transparent pixels are left as the new Image holds them, because their colours
            // cannot be recovered.
            if (a == 0) continue;
            auto un = [&](int shift) {
                int c = int((v >> shift) & 0xFF);
                // Undoes the premultiplication with rounding and caps the result at 255. For
                // example, 100 at a = 128 gives (25500 + 64) / 128 = 199.
                return uint8_t(std::min(255, (c * 255 + a / 2) / a));
            };
            out.At(x, y) = {un(16), un(8), un(0), uint8_t(a)};
        }
    }
    return out;
}

namespace {

// One horizontal box pass over premultiplied ARGB words (all four channels alike).
void BoxPass(std::vector<uint32_t>& px, int w, int h, int r, bool vertical) {
    // The line is copied first so that the sliding sum reads the original values while the results
    // overwrite px.
    std::vector<uint32_t> line(vertical ? h : w);
    int n = vertical ? h : w, lines = vertical ? w : h;
    for (int l = 0; l < lines; ++l) {
        // With vertical set, l picks a column and i walks down it. Otherwise l picks a row and i
        // walks along it.
        auto at = [&](int i) -> uint32_t& { return vertical ? px[size_t(i) * w + l] : px[size_t(l) * w + i]; };
        for (int i = 0; i < n; ++i) line[i] = at(i);
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](int i, int sign) {
            // Samples outside the line add nothing, but the sum is still divided by the full span,
            // so values fade toward 0 near the edges.
            if (i < 0 || i >= n) return;
            for (int c = 0; c < 4; ++c) sum[c] += sign * int((line[i] >> (8 * c)) & 0xFF);
        };
        // Primes the window centred on i = 0: samples -r through r.
        for (int i = -r; i <= r; ++i) add(i, 1);
        int span = 2 * r + 1;
        for (int i = 0; i < n; ++i) {
            uint32_t v = 0;
            // Each channel is averaged with integer division, which rounds down.
            for (int c = 0; c < 4; ++c) v |= uint32_t(sum[c] / span) << (8 * c);
            at(i) = v;
            // The window slides one step: the sample leaving at i - r goes out, and the one at i +
            // r + 1 comes in.
            add(i - r, -1);
            add(i + r + 1, 1);
        }
    }
}

}  // namespace

// A radius of 0 or less leaves the canvas untouched. Otherwise the rows are copied out of cairo's
// stride-padded buffer into a packed one. Three horizontal and vertical box passes are run, which
// is the usual approximation of a Gaussian blur. The rows are then copied back.
void Canvas::Blur(int radius) {
    if (radius <= 0) return;
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<uint32_t> px(size_t(width) * height);
    for (int y = 0; y < height; ++y) std::memcpy(&px[size_t(y) * width], data + size_t(y) * stride, width * 4);
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(px, width, height, radius, false);
        BoxPass(px, width, height, radius, true);
    }
    for (int y = 0; y < height; ++y) std::memcpy(data + size_t(y) * stride, &px[size_t(y) * width], width * 4);
    cairo_surface_mark_dirty(surface.get());
}

}  // namespace rubello::assetgen
