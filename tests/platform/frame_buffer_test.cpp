// The window-sized frame: clipping of copies at every edge, bottom-up sources, dirty tracking.
#include "platform/FrameBuffer.h"

#include <gtest/gtest.h>

#include <vector>

namespace rubello {
namespace {

// A width × height picture whose pixel (x, y) has the colour 0x01xxyy; stored bottom-up when
// asked, as the game's pixel stores are.
struct Picture {
    // The rows are filled through the view so that a bottom-up picture is filled the same way. Its
    // top row starts at the last row in memory, and the negative stride walks backwards.
    Picture(int width, int height, bool bottomUp) : bytes(static_cast<size_t>(width) * height * 3) {
        long stride = width * 3;
        uint8_t* top = bottomUp ? bytes.data() + (height - 1) * stride : bytes.data();
        view = {top, width, height, bottomUp ? -stride : stride};
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Row gives a read-only pointer, so the cast is needed to fill the picture through
                // it.
                uint8_t* p = const_cast<uint8_t*>(view.Row(y)) + x * 3;
                // Byte 0 holds y and byte 1 holds x, which matches Expected, where byte 0 is the
                // low byte of the colour.
                p[0] = static_cast<uint8_t>(y);
                p[1] = static_cast<uint8_t>(x);
                p[2] = 1;
            }
        }
    }
    std::vector<uint8_t> bytes;
    PixelView view;
};

int Expected(int x, int y) { return 0x010000 | (x << 8) | y; }

TEST(FrameBuffer, CopiesAreClippedToBothPictures) {
    struct Case {
        const char* name;
        Rect source;
        int dstX, dstY;
        Rect expectedDirty;  // where pixels landed
    };
    // In the last case the source is cut to x 0..3 and y 6..8. The two columns cut from the left
    // shift the destination by 2, which gives {2, 0, 5, 2}.
    const Case cases[] = {
        {"inside", {2, 3, 6, 5}, 10, 20, {10, 20, 14, 22}},
        {"off the top left", {0, 0, 8, 8}, -3, -5, {0, 0, 5, 3}},
        {"off the bottom right", {0, 0, 8, 8}, 36, 26, {36, 26, 40, 30}},
        {"source beyond the picture", {-2, 6, 3, 12}, 0, 0, {2, 0, 5, 2}},
    };
    for (bool bottomUp : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (bottomUp ? " bottom-up" : ""));
            FrameBuffer frame(40, 30);
            Picture picture(8, 8, bottomUp);
            frame.Blit(picture.view, c.source, c.dstX, c.dstY);
            // Each copy adds exactly one dirty rectangle, the area where pixels landed.
            EXPECT_EQ(frame.TakeDirty(), std::vector<Rect>{c.expectedDirty});
            const Rect& d = c.expectedDirty;
            for (int y = 0; y < 30; ++y) {
                for (int x = 0; x < 40; ++x) {
                    // Each frame pixel is mapped back to its source position. This works because
                    // clipping moves the source and the destination together.
                    int want = d.Contains(x, y) ? Expected(c.source.left + x - c.dstX, c.source.top + y - c.dstY) : 0;
                    ASSERT_EQ(frame.Pixel(x, y), want) << x << "," << y;
                }
            }
        }
    }
}

// The misses are a destination at the right edge, one entirely to the left, a source outside the 8
// × 8 picture, and an empty view.
TEST(FrameBuffer, NothingLandsWhenTheCopyMissesTheFrame) {
    FrameBuffer frame(40, 30);
    Picture picture(8, 8, false);
    frame.Blit(picture.view, {0, 0, 8, 8}, 40, 0);
    frame.Blit(picture.view, {0, 0, 8, 8}, -8, 0);
    frame.Blit(picture.view, {9, 9, 12, 12}, 0, 0);
    frame.Blit(PixelView{}, {0, 0, 8, 8}, 0, 0);
    EXPECT_FALSE(frame.IsDirty());
}

TEST(FrameBuffer, DirtyRectanglesAreKeptFewAndTakenOnce) {
    FrameBuffer frame(100, 100);
    frame.Fill({0, 0, 50, 50}, 0xF9E1D6);
    frame.Fill({10, 10, 20, 20}, 0x123456);  // inside the first: not listed again
    EXPECT_EQ(frame.Pixel(0, 0), 0xF9E1D6);
    EXPECT_EQ(frame.Pixel(15, 15), 0x123456);
    // The fill inside the first rectangle adds no rectangle of its own, and taking the list
    // empties it.
    EXPECT_EQ(frame.TakeDirty(), (std::vector<Rect>{{0, 0, 50, 50}}));
    EXPECT_FALSE(frame.IsDirty());

    // Forty separate one-pixel fills on a diagonal must come back as at most 33 rectangles, so
    // some are merged. Their union must still span exactly {0, 0, 79, 40}.
    for (int i = 0; i < 40; ++i) frame.Fill({i * 2, i, i * 2 + 1, i + 1}, 1);
    std::vector<Rect> dirty = frame.TakeDirty();
    Rect all = dirty.front();
    for (const Rect& r : dirty) all = all.Union(r);
    EXPECT_LE(dirty.size(), 33u);
    EXPECT_EQ(all, (Rect{0, 0, 79, 40}));
}

}  // namespace
}  // namespace rubello
