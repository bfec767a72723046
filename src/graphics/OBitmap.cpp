// A 24-bit surface: creation, filling, colour keys, sharing and direct pixel access.
#include "graphics/OBitmap.h"

#include <algorithm>

namespace rubello {

namespace {

// Writes a 0xRRGGBB colour as blue, green, red bytes; anything above the low 24 bits is dropped.
void StorePixel(uint8_t* p, int colour) {
    p[0] = static_cast<uint8_t>(colour);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour >> 16);
}

}  // namespace

OBitmap::OBitmap() : data(std::make_shared<OBitmapData>()) {}

// A fill of -1 keeps the default fillColour of 0xFFFFFF, so a new surface starts white.
OBitmap::OBitmap(int width, int height, std::shared_ptr<DibSection> store) : OBitmap() {
    Create(width, height, -1, std::move(store));
}

OBitmap::OBitmap(const OBitmap* source) : OBitmap() { ShareFrom(source); }

bool OBitmap::Create(int width, int height, int fill, std::shared_ptr<DibSection> store) {
    // Fresh data instead of reusing the old: other views sharing the old data keep their pixels.
    data = std::make_shared<OBitmapData>();
    data->Place(width, height, std::move(store));
    if (!data->store->HasPixels()) {
        failed = true;
        return false;
    }
    failed = false;
    if (fill != -1) fillColour = fill;
    Fill();
    return true;
}

void OBitmap::Fill(std::optional<Rect> rect) {
    if (!HasPixels()) return;
    Rect r{0, 0, data->width, data->height};
    // Example: on a 10 x 5 surface, rect {8, 3, 14, 9} is clipped to {8, 3, 10, 5}, which fills
    // two columns of two rows.
    if (rect) r = r.Intersection(*rect);
    if (r.IsEmpty()) return;
    uint8_t pattern[3];
    StorePixel(pattern, fillColour);
    for (int y = r.top; y < r.bottom; ++y) {
        uint8_t* p = data->Row(y) + PixelOffset(r.left);
        for (int x = r.left; x < r.right; ++x, p += 3) std::copy_n(pattern, 3, p);
    }
}

void OBitmap::SetColourKey(int colour) {
    // Without pixels GetPixel gives -1, so the surface ends up with no colour key.
    if (colour == -1) colour = GetPixel(0, 0);
    colourKey = colour;
}

bool OBitmap::ShareFrom(const OBitmap* source) {
    if (!source) return false;
    // Replacing `data` drops this view's reference; the old data goes with its last view and gives
    // up its place in the store.
    data = source->data;
    level = source->level;
    colourKey = source->colourKey;
    offsetX = source->offsetX;
    offsetY = source->offsetY;
    return true;
}

uint8_t* OBitmap::PixelAddress() const { return HasPixels() ? data->Row(0) : nullptr; }

int OBitmap::GetPixel(int x, int y) const {
    // Returns -1 here too, so the caller cannot tell this apart from a missing pixel.
    if (!HasPixels() || x < 0 || y < 0 || x >= data->width || y >= data->height) return -1;
    const uint8_t* p = data->Row(y) + PixelOffset(x);
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

void OBitmap::SetPixel(int x, int y, int colour) {
    if (!HasPixels() || x < 0 || y < 0 || x >= data->width || y >= data->height) return;
    StorePixel(data->Row(y) + PixelOffset(x), colour);
}

}  // namespace rubello
