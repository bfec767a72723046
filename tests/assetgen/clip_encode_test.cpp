// Stored pixel layouts: masks, key colours for what lies outside, and flattening.
#include <gtest/gtest.h>

#include "assetgen/clip_encode.h"

namespace rubello::assetgen {
namespace {

constexpr uint32_t Key = 0xFF00FF;

// One pixel stored as (0xRRGGBB, mask byte or -1 without a mask).
std::pair<uint32_t, int> StoreOne(Rgba pixel, ImageKind kind) {
    ClipImage image{Image(1, 1, pixel), kind, Key};
    StoredPixels s = StorePixels(image);
    uint32_t rgb = uint32_t(s.bgr[2]) << 16 | uint32_t(s.bgr[1]) << 8 | s.bgr[0];
    return {rgb, s.mask.empty() ? -1 : s.mask[0]};
}

TEST(StorePixels, KindsTable) {
    struct Case {
        const char* what;
        Rgba pixel;
        ImageKind kind;
        uint32_t rgb;
        int mask;
    };
    const Case cases[] = {
        {"masked, outside: key colour, fully transparent", {10, 20, 30, 0}, ImageKind::RawMasked, Key, 255},
        {"masked, opaque: its colour", {10, 20, 30, 255}, ImageKind::RawMasked, 0x0A141E, 0},
        {"masked, soft edge: straight colour", {10, 20, 30, 128}, ImageKind::RawMasked, 0x0A141E, 127},
        {"masked, visible key colour is nudged", {255, 0, 255, 255}, ImageKind::RawMasked, 0xFF00FE, 0},
        {"raw, mostly transparent: key colour", {10, 20, 30, 100}, ImageKind::Raw, Key, -1},
        {"raw, mostly opaque: seen over white", {0, 0, 0, 153}, ImageKind::Raw, 0x666666, -1},
        {"jpeg: flattened over the key colour", {0, 0, 0, 0}, ImageKind::Jpeg, Key, -1},
    };
    for (const Case& c : cases) {
        auto [rgb, mask] = StoreOne(c.pixel, c.kind);
        EXPECT_EQ(rgb, c.rgb) << c.what;
        EXPECT_EQ(mask, c.mask) << c.what;
    }
}

TEST(StorePixels, JpegMaskedEdgesTakeTheirNeighboursColour) {
    // A transparent pixel beside a visible one takes that colour, so compression cannot bleed
    // a foreign colour into the soft edge.
    Image picture(2, 1);
    picture.At(0, 0) = {200, 100, 50, 255};
    StoredPixels s = StorePixels({picture, ImageKind::JpegMasked, Key});
    ASSERT_EQ(s.bgr.size(), 6u);
    EXPECT_EQ(s.bgr[3], 50);
    EXPECT_EQ(s.bgr[4], 100);
    EXPECT_EQ(s.bgr[5], 200);
    EXPECT_EQ(s.mask[1], 255);
}

}  // namespace
}  // namespace rubello::assetgen
