// The window-sized picture the back ends show: back buffers are copied in, changes are tracked.
#include "platform/FrameBuffer.h"

#include <algorithm>
#include <cstring>

namespace rubello {

namespace {

// Beyond this many separate rectangles the union is cheaper to show than the list.
constexpr size_t MaxDirtyRects = 32;

}  // namespace

// Negative sizes clamp to 0, giving an empty picture. Pixels start black, 3 bytes each.
FrameBuffer::FrameBuffer(int width, int height)
    : width(std::max(width, 0)), height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * this->height * 3, 0) {}

int FrameBuffer::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + x) * 3;
    // Bytes are stored blue, green, red, so p[0] becomes the low byte of 0xRRGGBB.
    return p[0] | (p[1] << 8) | (p[2] << 16);
}

void FrameBuffer::Blit(const PixelView& view, const Rect& source, int dstX, int dstY) {
    if (view.pixels == nullptr) return;
    // Clipping to the view first moves the destination by what was cut: a source left of -5
    // becomes 0 and dstX grows by 5.
    Rect src = source.Intersection({0, 0, view.width, view.height});
    dstX += src.left - source.left;
    dstY += src.top - source.top;
    Rect dst{dstX, dstY, dstX + src.Width(), dstY + src.Height()};
    Rect clipped = dst.Intersection({0, 0, width, height});
    if (src.IsEmpty() || clipped.IsEmpty()) return;
    // The source start then shifts by whatever clipping to the frame cut from the destination's
    // left and top.
    int srcX = src.left + clipped.left - dst.left;
    int srcY = src.top + clipped.top - dst.top;
    size_t rowBytes = static_cast<size_t>(clipped.Width()) * 3;
    for (int row = 0; row < clipped.Height(); ++row) {
        const uint8_t* from = view.Row(srcY + row) + static_cast<size_t>(srcX) * 3;
        uint8_t* to = pixels.data() + (static_cast<size_t>(clipped.top + row) * width + clipped.left) * 3;
        std::memcpy(to, from, rowBytes);
    }
    AddDirty(clipped);
}

void FrameBuffer::Fill(const Rect& area, int colour) {
    Rect clipped = area.Intersection({0, 0, width, height});
    if (clipped.IsEmpty()) return;
    // Splits 0xRRGGBB into the stored blue, green, red byte order.
    const uint8_t bgr[3] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                            static_cast<uint8_t>(colour >> 16)};
    for (int y = clipped.top; y < clipped.bottom; ++y) {
        uint8_t* p = pixels.data() + (static_cast<size_t>(y) * width + clipped.left) * 3;
        for (int x = clipped.left; x < clipped.right; ++x, p += 3) std::memcpy(p, bgr, 3);
    }
    AddDirty(clipped);
}

void FrameBuffer::MarkAllDirty() {
    dirty.clear();
    // A frame of zero size has nothing to show, so it gets no rectangle.
    if (width > 0 && height > 0) dirty.push_back({0, 0, width, height});
}

std::vector<Rect> FrameBuffer::TakeDirty() {
    std::vector<Rect> taken;
    taken.swap(dirty);
    return taken;
}

void FrameBuffer::AddDirty(const Rect& area) {
    for (const Rect& r : dirty) {
        // Skips an area already wholly inside one recorded rectangle. A partial overlap is still
        // appended.
        if (r.Intersection(area) == area) return;
    }
    dirty.push_back(area);
    // On the 33rd rectangle the list collapses to the union of all of them.
    if (dirty.size() > MaxDirtyRects) {
        Rect all = dirty.front();
        for (const Rect& r : dirty) all = all.Union(r);
        dirty.assign(1, all);
    }
}

}  // namespace rubello
