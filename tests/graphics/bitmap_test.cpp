// Pixel surfaces: placement in stores, sharing, filling, keys and every compositing rule,
// checked against the blend arithmetic on small fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "graphics/OBitmap.h"
#include "graphics/jpeg_codec.h"

using namespace rubello;

namespace {

// A w x h surface filled with one colour.
std::unique_ptr<OBitmap> Solid(int w, int h, int colour) {
    auto b = std::make_unique<OBitmap>();
    EXPECT_TRUE(b->Create(w, h, colour));
    return b;
}

// Expected channel of a blend: s + ((d - s) * q >> 8), the shift rounding down.
int BlendChannel(int s, int d, int q) { return (s + (((d - s) * q) >> 8)) & 0xFF; }

int BlendColour(int s, int d, int q) {
    return BlendChannel(s & 0xFF, d & 0xFF, q) | BlendChannel((s >> 8) & 0xFF, (d >> 8) & 0xFF, q) << 8 |
           BlendChannel(s >> 16, d >> 16, q) << 16;
}

void AttachMask(OBitmap& b, std::initializer_list<uint8_t> bytes) {
    uint8_t* m = b.data->CreateAlphaMask();
    ASSERT_NE(m, nullptr);
    std::copy(bytes.begin(), bytes.end(), m);
}

}  // namespace

TEST(Bitmap, PixelLayoutIsBlueGreenRedWithPaddedRows) {
    OBitmap b;
    ASSERT_TRUE(b.Create(3, 2, 0x123456));
    EXPECT_EQ(b.Stride(), 12);  // 9 bytes padded to 12
    const uint8_t* p = b.PixelAddress();
    EXPECT_EQ(p[0], 0x56);
    EXPECT_EQ(p[1], 0x34);
    EXPECT_EQ(p[2], 0x12);
    b.SetPixel(2, 1, 0xABCDEF);
    EXPECT_EQ(p[b.Stride() + 6], 0xEF);
    EXPECT_EQ(b.GetPixel(2, 1), 0xABCDEF);
    EXPECT_EQ(b.GetPixel(3, 1), -1);
}

TEST(Bitmap, SurfacesArePlacedSideBySideInASharedStore) {
    auto store = std::make_shared<DibSection>(10, 4);
    EXPECT_EQ(store->stride, 32);
    {
        OBitmap a(4, 4, store), b(6, 3, store);
        EXPECT_EQ(a.data->storeX, 0);
        EXPECT_EQ(b.data->storeX, 4);
        EXPECT_EQ(store->nextX, 10);
        EXPECT_EQ(store->users, 2);
        EXPECT_EQ(b.PixelAddress(), a.PixelAddress() + 12);
        // The store is full: nextX only grows, so a further surface goes elsewhere.
        OBitmap c(2, 2, store);
        EXPECT_NE(c.data->store, store) << "a surface that does not fit gets its own store";
        EXPECT_FALSE(c.failed);
    }
    EXPECT_EQ(store->users, 0);
}

TEST(Bitmap, CreateFailsWithoutPixelMemory) {
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {100000, 100000}}) {
        OBitmap b;
        EXPECT_FALSE(b.Create(w, h, 0xFF0000)) << w << "x" << h;
        EXPECT_TRUE(b.failed);
        EXPECT_EQ(b.PixelAddress(), nullptr);
        b.Fill();  // harmless
        OBitmap dest(4, 4);
        dest.Draw(&b, 0, 0);
        b.Draw(&dest, 0, 0);
    }
}

TEST(Bitmap, FillClipsItsRectangle) {
    auto b = Solid(4, 3, 0x000000);
    b->fillColour = 0x00FF00;
    b->Fill(Rect{-2, 1, 2, 10});
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(b->GetPixel(x, y), (y >= 1 && x < 2) ? 0x00FF00 : 0) << x << "," << y;
}

TEST(Bitmap, SetColourKeyMinusOneTakesTheTopLeftPixel) {
    auto src = Solid(3, 1, 0xFFFFFF);
    src->SetPixel(1, 0, 0x112233);
    src->SetColourKey(-1);
    EXPECT_EQ(src->colourKey, 0xFFFFFF);
    auto dst = Solid(3, 1, 0x000000);
    dst->Draw(src.get(), 0, 0);
    EXPECT_EQ(dst->GetPixel(0, 0), 0);
    EXPECT_EQ(dst->GetPixel(1, 0), 0x112233);
    EXPECT_EQ(dst->GetPixel(2, 0), 0);
}

TEST(Bitmap, SharedDataOutlivesTheViewItCameFrom) {
    auto a = std::make_unique<OBitmap>(2, 2);
    a->SetPixel(1, 1, 0x445566);
    a->level = 7;
    a->colourKey = 0x010203;
    a->offsetX = 3;
    a->offsetY = -4;
    OBitmap b(a.get());
    EXPECT_EQ(a->ShareCount(), 1);
    EXPECT_EQ(b.level, 7);
    EXPECT_EQ(b.colourKey, 0x010203);
    EXPECT_EQ(b.offsetX, 3);
    EXPECT_EQ(b.offsetY, -4);
    auto store = a->data->store;
    a.reset();
    EXPECT_EQ(b.ShareCount(), 0);
    EXPECT_EQ(store->users, 1);
    EXPECT_EQ(b.GetPixel(1, 1), 0x445566);
    EXPECT_FALSE(b.ShareFrom(nullptr));
}

TEST(BitmapDraw, NegativeXWritesTheRightPartOfTheSource) {
    OBitmap src(10, 1);
    for (int x = 0; x < 10; ++x) src.SetPixel(x, 0, x + 1);
    auto dst = Solid(8, 1, 0xEEEEEE);
    dst->Draw(&src, -5, 0);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst->GetPixel(x, 0), x < 5 ? x + 6 : 0xEEEEEE) << x;
}

TEST(BitmapDraw, SourceRectangleAndClippingAtEveryEdge) {
    OBitmap src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) src.SetPixel(x, y, 0x10 * y + x);
    struct Case {
        int x, y;
        std::optional<Rect> rect;
        std::vector<std::pair<std::pair<int, int>, int>> expect;  // destination pixel -> colour
    } cases[] = {
        {1, 1, Rect{2, 1, 10, 3}, {{{3, 2}, 0x12}, {{4, 3}, 0x23}, {{2, 2}, -2}, {{3, 4}, -2}}},
        {3, 3, std::nullopt, {{{3, 3}, 0x00}, {{4, 4}, 0x11}}},
        {-3, -3, std::nullopt, {{{0, 0}, 0x33}, {{1, 0}, -2}}},
        {5, 0, std::nullopt, {}},
        {0, 0, Rect{3, 3, 1, 1}, {}},
    };
    for (const Case& c : cases) {
        auto dst = Solid(5, 5, 0xEEEEEE);
        dst->Draw(&src, c.x, c.y, c.rect);
        int changed = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) changed += dst->GetPixel(x, y) != 0xEEEEEE;
        for (auto [pos, colour] : c.expect)
            EXPECT_EQ(dst->GetPixel(pos.first, pos.second), colour == -2 ? 0xEEEEEE : colour)
                << "draw at " << c.x << "," << c.y << " pixel " << pos.first << "," << pos.second;
        if (c.expect.empty()) {
            EXPECT_EQ(changed, 0);
        }
    }
}

TEST(BitmapDraw, LevelsKeysAndSilhouettes) {
    const int dstColour = 0x20C0FF, srcColour = 0xF01008, key = 0x00FF00;
    struct Case {
        int level;
        int expectDrawn;  // at a source pixel that is not the key
    } cases[] = {
        {0, srcColour},
        {1, BlendColour(srcColour, dstColour, 1)},
        {128, BlendColour(srcColour, dstColour, 128)},
        {255, BlendColour(srcColour, dstColour, 255)},
        {256, 0x0A0B0C},  // the destination's fill colour
        {5000, 0x0A0B0C},
    };
    for (const Case& c : cases) {
        OBitmap src(2, 1);
        src.SetPixel(0, 0, srcColour);
        src.SetPixel(1, 0, key);
        src.colourKey = key;
        src.level = c.level;
        auto dst = Solid(2, 1, dstColour);
        dst->fillColour = 0x0A0B0C;
        dst->Draw(&src, 0, 0);
        EXPECT_EQ(dst->GetPixel(0, 0), c.expectDrawn) << "level " << c.level;
        EXPECT_EQ(dst->GetPixel(1, 0), dstColour) << "key pixel drawn at level " << c.level;
    }
}

TEST(BitmapDraw, MaskBytesBlendAndIgnoreTheKey) {
    OBitmap src(4, 1);
    for (int x = 0; x < 4; ++x) src.SetPixel(x, 0, 0xFFFFFF);
    src.colourKey = 0xFFFFFF;  // not used with a mask
    AttachMask(src, {0, 255, 128, 1});
    auto dst = Solid(4, 1, 0x000000);
    dst->Draw(&src, 0, 0);
    EXPECT_EQ(dst->GetPixel(0, 0), 0xFFFFFF);
    EXPECT_EQ(dst->GetPixel(1, 0), 0x000000);
    EXPECT_EQ(dst->GetPixel(2, 0), 0x7F7F7F);  // 255 + (-255 * 128 >> 8) = 127
    EXPECT_EQ(dst->GetPixel(3, 0), BlendColour(0xFFFFFF, 0, 1));

    // The level adds to every mask byte: 100 + 155 reaches 255 and hides the pixel.
    src.level = 155;
    auto dst2 = Solid(4, 1, 0x204060);
    dst2->Draw(&src, 0, 0);
    EXPECT_EQ(dst2->GetPixel(0, 0), BlendColour(0xFFFFFF, 0x204060, 155));
    EXPECT_EQ(dst2->GetPixel(2, 0), 0x204060);
}

TEST(BitmapDraw, RowsOfEveryLengthMatchThePerPixelRule) {
    // Rows mixing runs and single pixels of every class (copied, skipped, blended), long enough
    // for the 16-pixel fast paths and their tails, or shorter than one step, drawn at several
    // offsets and, with a mask, at several levels.
    for (const int w : {75, 14}) {
        const int h = 3;
        uint32_t seed = 12345;
        auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
        OBitmap keyed(w, h), masked(w, h);
        uint8_t* m = masked.data->CreateAlphaMask();
        const int key = 0x102030;
        for (int i = 0; i < w * h; ++i) {
            const bool run = (i / 20) % 2 == 0;
            const int colour = static_cast<int>(next() & 0xFFFFFF);
            keyed.SetPixel(i % w, i / w, (run || next() % 3 == 0) ? key : colour);
            masked.SetPixel(i % w, i / w, colour);
            const int pick = static_cast<int>(next() % 4);
            m[i] = static_cast<uint8_t>(run ? (i / 40) % 2 * 255 : pick == 0 ? 0 : pick == 1 ? 255 : next() % 256);
        }
        keyed.colourKey = key;
        for (int x : {0, 3, -5, 17}) {
            auto dk = Solid(w, h, 0x8090A0);
            dk->Draw(&keyed, x, 0);
            for (int y = 0; y < h; ++y)
                for (int dx = std::max(x, 0); dx < w && dx - x < w; ++dx) {
                    const int sk = keyed.GetPixel(dx - x, y);
                    ASSERT_EQ(dk->GetPixel(dx, y), sk == key ? 0x8090A0 : sk)
                        << "keyed, width " << w << " offset " << x << " pixel " << dx;
                }
            for (int level : {0, 1, 100, 254, 255, 300}) {
                masked.level = level;
                auto dm = Solid(w, h, 0x8090A0);
                dm->Draw(&masked, x, 0);
                for (int y = 0; y < h; ++y)
                    for (int dx = std::max(x, 0); dx < w && dx - x < w; ++dx) {
                        const int sm = masked.GetPixel(dx - x, y), q = m[y * w + dx - x] + level;
                        const int expect = q == 0 ? sm : q >= 255 ? 0x8090A0 : BlendColour(sm, 0x8090A0, q);
                        ASSERT_EQ(dm->GetPixel(dx, y), expect)
                            << "masked, width " << w << " offset " << x << " level " << level << " pixel " << dx;
                    }
            }
        }
    }
}

TEST(BitmapDrawSubpixel, WholePositionsShiftOneColumnLeft) {
    OBitmap src(3, 1);
    for (int x = 0; x < 3; ++x) src.SetPixel(x, 0, 0x101010 * (x + 1));
    AttachMask(src, {0, 0, 0});
    auto dst = Solid(16, 1, 0x000000);
    dst->DrawSubpixel(&src, 10.0, 0.0);
    EXPECT_EQ(dst->GetPixel(10, 0), 0x202020);  // source column 1
    EXPECT_EQ(dst->GetPixel(11, 0), 0x303030);
    EXPECT_EQ(dst->GetPixel(12, 0), 0x000000);  // column after the last: transparent
    EXPECT_EQ(dst->GetPixel(9, 0), 0x000000);
}

TEST(BitmapDrawSubpixel, HalfPositionAveragesNeighbours) {
    OBitmap src(3, 2);
    const int cols[3] = {0x000000, 0x808080, 0xFEFEFE};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) src.SetPixel(x, y, cols[x]);
    AttachMask(src, {0, 0, 0, 0, 0, 0});
    auto dst = Solid(8, 3, 0x000000);
    dst->DrawSubpixel(&src, 2.5, 0.0);
    // Row 0: w1 = w2 = 128 of columns c0 and c0 + 1; the row above is transparent (w3 = w4 = 0).
    EXPECT_EQ(dst->GetPixel(2, 0), 0x404040);
    EXPECT_EQ(dst->GetPixel(3, 0), 0xBFBFBF);
    // Column 4 mixes column 2 with the transparent column after it: q = 127 blends onto black.
    EXPECT_EQ(dst->GetPixel(4, 0), BlendColour(0x7F7F7F, 0, 127));
}

TEST(BitmapDrawSubpixel, FractionsWeightsAndNegativePositions) {
    // Values worked out by hand from the weights (each fraction product x 256, truncated).
    enum Source { Single, Pair, Square };
    struct Case {
        Source source;
        double x, y;
        int px, py;  // destination pixel checked
        int expect;
    } cases[] = {
        // 1 x 1 grey 200 at (4.25, 2): w1 64, w2 192 on the transparent column after it;
        // q = 191, C = 50, over black 50 + (-50 * 191 >> 8) = 12.
        {Single, 4.25, 2.0, 4, 2, 0x0C0C0C},
        {Single, 4.25, 2.0, 5, 2, 0x000000},
        // 2 x 1 greys 200, 100 at x = -0.25: ix = -1, fx = 0.75, so destination column 0 is
        // w1 192 of source column 1 and w2 64 of the column after: q = 63, C = 75, result 56.
        {Pair, -0.25, 0.0, 0, 0, 0x383838},
        // 2 x 2 greys 40, 80 / 120, 160 at (0, 0.5): w2 = w4 = 128.
        {Square, 0.0, 0.5, 0, 1, 0x787878},  // (160 + 80) / 2, opaque
        {Square, 0.0, 0.5, 0, 0, 0x141414},  // half of it is the row above the first: q 127, C 40
        {Square, 0.0, 0.5, 1, 1, 0x000000},  // only the column after the last: q 255
    };
    for (const Case& c : cases) {
        OBitmap src(c.source == Single ? 1 : 2, c.source == Square ? 2 : 1);
        if (c.source == Square) {
            src.SetPixel(0, 0, 0x282828);
            src.SetPixel(1, 0, 0x505050);
            src.SetPixel(0, 1, 0x787878);
            src.SetPixel(1, 1, 0xA0A0A0);
        } else {
            src.SetPixel(0, 0, 0xC8C8C8);
            src.SetPixel(1, 0, 0x646464);
        }
        uint8_t* m = src.data->CreateAlphaMask();
        std::fill(m, m + src.Width() * src.Height(), 0);
        auto dst = Solid(8, 5, 0x000000);
        dst->DrawSubpixel(&src, c.x, c.y);
        EXPECT_EQ(dst->GetPixel(c.px, c.py), c.expect) << "at " << c.x << "," << c.y << " pixel " << c.px << "," << c.py;
    }
    // Without a mask nothing is drawn.
    OBitmap plain(2, 2);
    auto dst = Solid(4, 4, 0x123456);
    dst->DrawSubpixel(&plain, 1.5, 1.5);
    EXPECT_EQ(dst->GetPixel(1, 1), 0x123456);
}

TEST(BitmapJpeg, DecodesInPlaceOrAtItsOwnSize) {
    std::vector<uint8_t> pixels(8 * 4 * 3);
    for (size_t i = 0; i < pixels.size(); i += 3) {
        pixels[i] = 200;  // blue
        pixels[i + 1] = 100;
        pixels[i + 2] = 30;  // red
    }
    std::vector<uint8_t> jpeg;
    ASSERT_TRUE(EncodeJpeg(pixels.data(), 8, 4, 24, 95, jpeg));

    auto store = std::make_shared<DibSection>(20, 4);
    OBitmap first(2, 4, store), same(8, 4, store);
    ASSERT_TRUE(same.LoadJpegMemory(jpeg.data(), jpeg.size()));
    EXPECT_EQ(same.data->store, store) << "same size: decoded in place";
    const int got = same.GetPixel(3, 2);
    EXPECT_NEAR(got & 0xFF, 200, 3);
    EXPECT_NEAR((got >> 8) & 0xFF, 100, 3);
    EXPECT_NEAR(got >> 16, 30, 3);

    OBitmap other(3, 3, store);
    ASSERT_TRUE(other.LoadJpegMemory(jpeg.data(), jpeg.size()));
    EXPECT_EQ(other.Width(), 8);
    EXPECT_EQ(other.Height(), 4);
    EXPECT_NE(other.data->store, store);

    // A truncated JPEG still decodes (the missing end is supplied); garbage fails cleanly.
    OBitmap cut;
    EXPECT_TRUE(cut.LoadJpegMemory(jpeg.data(), jpeg.size() - 3));
    EXPECT_EQ(cut.Width(), 8);
    const uint8_t garbage[] = {0xFF, 0xD8, 0x12, 0x34, 0x56};
    OBitmap bad(2, 2);
    testing::internal::CaptureStderr();
    std::string error;
    EXPECT_FALSE(bad.LoadJpegMemory(garbage, sizeof garbage, nullptr, &error));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the caller reports the decoder's message";
    EXPECT_NE(error, "");
    EXPECT_FALSE(bad.LoadJpegMemory(nullptr, 0));
    EXPECT_FALSE(bad.LoadJpegFile("/nonexistent/picture.jpg"));
    // A picture file grown (sparse) to 200 MB is refused unread.
    const std::string huge = testing::TempDir() + "bitmap_huge_test.jpg";
    {
        std::ofstream(huge, std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
    std::filesystem::resize_file(huge, 200u << 20);
    EXPECT_FALSE(bad.LoadJpegFile(huge));
    std::filesystem::remove(huge);
    EXPECT_EQ(bad.Width(), 2) << "a failed load keeps the surface";
}
