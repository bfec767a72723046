// The window-sized picture the back ends show: back buffers are copied in, changes are tracked.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Rect.h"
#include "platform/PixelView.h"

namespace rubello {

// 24-bit pixels in blue, green, red order, rows top-down without padding. Every change is
// recorded as a dirty rectangle so that a back end shows only what changed, and nothing when
// nothing did.
class FrameBuffer {
public:
    FrameBuffer(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    int Stride() const { return width * 3; }
    const uint8_t* Data() const { return pixels.data(); }
    // 0xRRGGBB of one pixel; 0 outside the frame.
    int Pixel(int x, int y) const;

    // Copies `source` (rectangle in the view's coordinates) to (dstX, dstY); parts outside
    // either picture are skipped.
    void Blit(const PixelView& view, const Rect& source, int dstX, int dstY);
    void Fill(const Rect& area, int colour);

    bool IsDirty() const { return !dirty.empty(); }
    void MarkAllDirty();
    // The changed rectangles since the last call, in frame coordinates; clears them.
    std::vector<Rect> TakeDirty();

private:
    void AddDirty(const Rect& area);

    int width;
    int height;
    std::vector<uint8_t> pixels;
    std::vector<Rect> dirty;
};

}  // namespace rubello
