// Plain RGBA pictures: cropping, compositing and scaling for the generator.
#include "assetgen/Image.h"

#include <algorithm>

namespace rubello::assetgen {

// The pixel count is computed in size_t before multiplying, and every pixel starts as `fill`,
// which defaults to transparent black.
Image::Image(int width, int height, Rgba fill)
    : width(width), height(height), pixels(size_t(width) * height, fill) {}

// Source pixels outside this image leave the output's transparent default, so a crop reaching past
// an edge is padded instead of failing.
Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && x + i < width && y + j >= 0 && y + j < height)
                out.At(i, j) = At(x + i, y + j);
    return out;
}

void Image::Blend(const Image& src, int x, int y) {
    for (int j = 0; j < src.Height(); ++j) {
        int dy = y + j;
        if (dy < 0 || dy >= height) continue;
        for (int i = 0; i < src.Width(); ++i) {
            int dx = x + i;
            if (dx < 0 || dx >= width) continue;
            const Rgba& s = src.At(i, j);
            Rgba& d = At(dx, dy);
            int sa = s.a, da = d.a;
            // Source-over alpha: e.g. sa 128 over da 255 gives 128 + 255 * 127 / 255 = 255.
            int outA = sa + da * (255 - sa) / 255;
            // Both layers fully transparent: the pixel becomes transparent black, which also
            // avoids dividing by zero below.
            if (outA == 0) {
                d = {};
                continue;
            }
            auto mix = [&](int sc, int dc) {
                // Each colour is weighted by its layer's share of outA and divided by outA, so the
                // result stays straight alpha; with sa 255 the source colour comes out unchanged.
                return uint8_t((sc * sa + dc * da * (255 - sa) / 255) / outA);
            };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), uint8_t(outA)};
        }
    }
}

// Blending over an opaque base keeps outA at 255 for every pixel.
Image Image::Flattened(uint32_t background) const {
    Image out(width, height, FromRgb(background));
    out.Blend(*this, 0, 0);
    return out;
}

// Integer division drops source rows and columns that do not fill a whole block: width 50 with
// factor 4 gives 12 columns and ignores the last 2.
Image Image::Downscaled(int factor) const {
    Image out(width / factor, height / factor);
    int n = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) {
                    const Rgba& p = At(x * factor + i, y * factor + j);
                    // Colours are weighted by alpha so transparent pixels add no colour, while
                    // alpha is averaged over all n pixels, transparent ones included.
                    r += p.r * p.a;
                    g += p.g * p.a;
                    b += p.b * p.a;
                    a += p.a;
                }
            out.At(x, y) = a == 0 ? Rgba{}
                                  : Rgba{uint8_t(r / a), uint8_t(g / a), uint8_t(b / a), uint8_t(a / n)};
        }
    return out;
}

Image Image::Resized(int w, int h) const {
    Image out(w, h);
    // Nearest source pixel by integer scaling: width 10 resized to 4 samples columns 0, 2, 5 and
    // 7.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) out.At(x, y) = At(x * width / w, y * height / h);
    return out;
}

}  // namespace rubello::assetgen
