// A plain picture with straight (not premultiplied) alpha, the generator's exchange format.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rubello::assetgen {

// One pixel, 8 bits per channel, alpha 255 = opaque.
struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// Colour as 0xRRGGBB.
constexpr uint32_t ToRgb(Rgba p) { return (uint32_t(p.r) << 16) | (uint32_t(p.g) << 8) | p.b; }
constexpr Rgba FromRgb(uint32_t rgb, uint8_t a = 255) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), a};
}

class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    Rgba& At(int x, int y) { return pixels[size_t(y) * width + x]; }
    const Rgba& At(int x, int y) const { return pixels[size_t(y) * width + x]; }

    Image Crop(int x, int y, int w, int h) const;
    // Source-over compositing of `src` with its top-left at (x, y), clipped to this image.
    void Blend(const Image& src, int x, int y);
    // The picture over an opaque colour: every pixel becomes opaque.
    Image Flattened(uint32_t background) const;
    // Box-filtered reduction by an integer factor (used for previews and small icons).
    Image Downscaled(int factor) const;
    // Nearest-neighbour scaling to an exact size.
    Image Resized(int w, int h) const;

private:
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
};

}  // namespace rubello::assetgen
