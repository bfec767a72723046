// Clip files: the writer and the loader agree on every kind of image and on sequences; damaged,
// truncated or mis-keyed files fail cleanly and leave the clip empty.
#include "graphics/clip_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/ClipWriter.h"
#include "graphics/OClip.h"
#include "graphics/jpeg_codec.h"
#include "graphics/pending_frames.h"

using namespace rubello;

namespace {

constexpr char Key[] = "TestKey1";

// width x height pixels whose colour encodes the position, with a white top-left pixel.
std::vector<uint8_t> Pattern(int w, int h, int seed) {
    // Pixels are stored row after row at three bytes each, and every channel wraps through the
    // uint8_t cast; with seed 1, pixel 1 becomes the bytes 8, 13, 51.
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 3);
    for (int i = 0; i < w * h; ++i) {
        p[i * 3] = static_cast<uint8_t>(i * 7 + seed);
        p[i * 3 + 1] = static_cast<uint8_t>(i * 13);
        p[i * 3 + 2] = static_cast<uint8_t>(seed * 50 + i);
    }
    // A white corner means any key taken from the top-left pixel reads 0xFFFFFF, unless a test
    // overwrites a corner byte as the loop-over-images test does.
    p[0] = p[1] = p[2] = 0xFF;
    return p;
}

// A smooth picture that survives JPEG with small errors.
std::vector<uint8_t> Smooth(int w, int h) {
    // Red rises by 4 per column and green by 4 per row, so widths and heights up to 64 never wrap
    // and neighbouring pixels stay close.
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 3];
            q[0] = static_cast<uint8_t>(x * 4);
            q[1] = static_cast<uint8_t>(y * 4);
            q[2] = 128;
        }
    return p;
}

// A failed encode marks the current test as failed and prints the writer's message, but the bytes
// are still returned so the caller goes on.
std::vector<uint8_t> Encode(const ClipWriter& writer) {
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(writer.Encode(bytes, error)) << error;
    return bytes;
}

// Packs a pixel with its first byte lowest, so the bytes 0x00, 0x10, 0x20 give 0x201000, the form
// GetPixel and colourKey are compared in.
int PixelOf(const std::vector<uint8_t>& p, int w, int x, int y) {
    const uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 3];
    return q[0] | q[1] << 8 | q[2] << 16;
}

// Writes v little-endian through its two's complement, so -1 becomes FF FF FF FF; the four bytes
// from `at` must already exist in `bytes`.
void PutInt(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

// A file with one raw 4 x 3 image, one masked 2 x 2 image, one JPEG 16 x 8 image with a mask
// and two sequences that reuse images.
ClipWriter MixedWriter() {
    // The fifth AddImage argument is the bytes per row (4 x 3 = 12, 2 x 3 = 6, 16 x 3 = 48), and
    // each call returns the new image's index.
    ClipWriter w(Key);
    const auto raw = Pattern(4, 3, 1);
    const auto masked = Pattern(2, 2, 2);
    const uint8_t mask[4] = {0, 64, 128, 255};
    const auto smooth = Smooth(16, 8);
    std::vector<uint8_t> jpegMask(16 * 8, 30);
    EXPECT_EQ(w.AddImage(0, 4, 3, raw.data(), 12), 0);
    EXPECT_EQ(w.AddImage(4, 2, 2, masked.data(), 6, mask), 1);
    EXPECT_EQ(w.AddImage(26, 16, 8, smooth.data(), 48, jpegMask.data(), 95), 2);
    // Each record lists offsetX, offsetY, image index, colourKey, command, param1 and param2, the
    // order the loader's checks below read them in.
    w.AddSequence({{1, 2, 0, 0x123456, 0, 0, 0}, {-3, 4, 2, -1, 5, 7, 8}});
    w.AddSequence({{0, 0, 0, -2, 1, 0, 0}, {0, 0, 1, -1, 3, 0, -1}, {0, 0, 0, 0x7F000000, 4, 1, 1000}});
    return w;
}

}  // namespace

TEST(ClipFile, WriterAndReaderAgreeOnEveryRecord) {
    ClipWriter writer = MixedWriter();
    const auto bytes = Encode(writer);
    ClipFile file;
    std::string error;
    ASSERT_TRUE(ParseClipFile(bytes.data(), bytes.size(), Key, file, error)) << error;
    // The shared store sets the images side by side: widths 4 + 2 + 16 = 22 go in the upper 16
    // bits, and the tallest height, 8, goes in the lower bits.
    EXPECT_EQ(file.storeSize, static_cast<uint32_t>((4 + 2 + 16) << 16 | 8));
    ASSERT_EQ(file.images.size(), 3u);
    EXPECT_EQ(file.images[0].pixels, Pattern(4, 3, 1));
    EXPECT_EQ(file.images[1].mask, (std::vector<uint8_t>{0, 64, 128, 255}));
    EXPECT_EQ(file.images[2].kind, 26);
    // JPEG is lossy, so the stored bytes are compared with the writer's own encoded bytes rather
    // than with a fresh encoding.
    EXPECT_EQ(file.images[2].jpeg, writer.File().images[2].jpeg);
    ASSERT_EQ(file.sequences.size(), 2u);
    EXPECT_EQ(file.sequences[0][1].offsetX, -3);
    EXPECT_EQ(file.sequences[0][1].param2, 8);
    EXPECT_EQ(file.sequences[1][2].colourKey, 0x7F000000);

    // Mis-keyed JPEG frames do not decipher to their stored length.
    EXPECT_FALSE(ParseClipFile(bytes.data(), bytes.size(), "OtherKey", file, error));
    // Besides failing, the parse names the failing image by its index.
    EXPECT_NE(error.find("image 2"), std::string::npos) << error;
}

TEST(ClipLoad, SequencesBecomeChildrenSharingTheImages) {
    const auto bytes = Encode(MixedWriter());
    OClip clip;
    std::string error;
    ASSERT_TRUE(clip.LoadBytes(bytes.data(), bytes.size(), Key, &error)) << error;
    // Two sequences become two child clips, and the parent holds no frames of its own; its size is
    // the largest width and the largest height over all images.
    ASSERT_EQ(clip.childCount, 2);
    EXPECT_TRUE(clip.frames.empty());
    EXPECT_EQ(clip.width, 16);
    EXPECT_EQ(clip.height, 8);
    OClip& s0 = *clip.children[0];
    OClip& s1 = *clip.children[1];
    ASSERT_EQ(s0.frameCount, 2);
    ASSERT_EQ(s1.frameCount, 3);

    const OBitmap& raw = *s0.frames[0];
    EXPECT_EQ(raw.data->store, clip.store) << "images sit in the clip's shared store";
    EXPECT_EQ(raw.offsetX, 1);
    EXPECT_EQ(raw.offsetY, 2);
    EXPECT_EQ(raw.colourKey, 0x123456);
    const auto expected = Pattern(4, 3, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(raw.GetPixel(x, y), PixelOf(expected, 4, x, y));

    const OBitmap& jpeg = *s0.frames[1];
    EXPECT_EQ(jpeg.command, 5);
    EXPECT_EQ(jpeg.param1, 7);
    EXPECT_EQ(jpeg.data->MaskAt(3, 3), 30);
    const auto smooth = Smooth(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const int got = jpeg.GetPixel(x, y), want = PixelOf(smooth, 16, x, y);
            // Each of the three channels may differ from the source by up to 8 after the JPEG
            // round trip.
            for (int ch = 0; ch < 24; ch += 8) EXPECT_NEAR((got >> ch) & 0xFF, (want >> ch) & 0xFF, 8);
        }

    // Reuse of image 0 shares its pixels; keys come from each record.
    EXPECT_EQ(s1.frames[0]->data, raw.data);
    EXPECT_EQ(s1.frames[0]->colourKey, -1) << "other negative keys mean no key, even on a shared image keyed before";
    EXPECT_EQ(s1.frames[2]->colourKey, 0xFFFFFF) << "keys above 0xFFFFFF take the top-left pixel";
    // A record key of -1 takes the image's top-left pixel; here that pixel is the white corner of
    // Pattern(2, 2, 2).
    EXPECT_EQ(s1.frames[1]->colourKey, PixelOf(Pattern(2, 2, 2), 2, 0, 0));
    EXPECT_EQ(s1.frames[1]->data->MaskAt(1, 0), 64);
    EXPECT_EQ(s1.frames[2]->command, 4);
    EXPECT_EQ(s1.frames[2]->param2, 1000);
}

TEST(ClipLoad, FileWithoutSequencesLoopsOverItsImagesKeyedOnTheirCorners) {
    ClipWriter w(Key);
    for (int i = 0; i < 3; ++i) {
        auto p = Pattern(2, 2, i);
        p[0] = static_cast<uint8_t>(i);  // a different corner colour per image
        w.AddImage(0, 2, 2, p.data(), 6);
    }
    // With the shared store off, the clip has no store and each image gets its own.
    w.SetSharedStore(false);
    const auto bytes = Encode(w);
    OClip clip;
    ASSERT_TRUE(clip.LoadBytes(bytes.data(), bytes.size(), Key));
    ASSERT_EQ(clip.frameCount, 3);
    EXPECT_EQ(clip.store, nullptr);
    EXPECT_NE(clip.frames[0]->data->store, clip.frames[1]->data->store);
    // Only the first corner byte is changed to i, so the key reads 0xFFFF00 | i; for i = 2 that is
    // 0xFFFF02.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(clip.frames[i]->colourKey, 0xFFFF00 | i);
    std::vector<int> seen;
    // Each Tick(100) moves to the next frame and wraps from 2 back to 0; after the fifth tick the
    // current frame is 2, and display[0] points at it.
    for (int t = 0; t < 5; ++t) {
        seen.push_back(clip.currentFrame);
        clip.Tick(100);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(clip.display[0], clip.frames[2].get());
}

TEST(ClipLoad, SingleSequenceFillsTheClipItself) {
    ClipWriter w(Key);
    const auto p = Pattern(3, 3, 0);
    w.AddImage(5, 3, 3, p.data(), 9);
    w.AddSequence({{0, 0, 0, -1, 0, 0, 0}, {0, 0, 0, -1, 1, 0, 0}});
    const auto bytes = Encode(w);
    OClip clip;
    ASSERT_TRUE(clip.LoadBytes(bytes.data(), bytes.size(), Key));
    // With only one sequence, the clip itself holds the frames instead of a single child.
    EXPECT_EQ(clip.childCount, 0);
    EXPECT_EQ(clip.frameCount, 2);
    EXPECT_EQ(clip.frames[1]->command, 1);
    EXPECT_EQ(clip.frames[0]->data->MaskAt(0, 0), 0) << "a mask kind without a given mask is opaque";
}

TEST(ClipLoad, DamagedFilesFailAndLeaveTheClipEmpty) {
    const auto good = Encode(MixedWriter());
    // The header is the 12-byte signature plus four ints (image count at 12, sequence count at 16,
    // store size, reserved), which makes 28 bytes.
    const size_t firstImage = 28;
    // To reach image 2, skip image 0 (a 12-byte header and 4 x 3 x 3 pixel bytes), then image 1
    // (its header, 2 x 2 x 3 pixel bytes and 4 mask bytes): 28 + 12 + 36 + 12 + 12 + 4 = 104.
    const size_t jpegImage = firstImage + 12 + 36 + 12 + 12 + 4;  // header of image 2
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto patched = [&](const char* what, size_t at, int32_t v) {
        auto b = good;
        PutInt(b, at, v);
        cases.push_back({what, b});
    };
    {
        auto b = good;
        b[0] = 'p';
        cases.push_back({"signature", b});
    }
    patched("1001 images", 12, 1001);
    patched("negative sequence count", 16, -1);
    patched("negative width", firstImage, -4);
    patched("huge raw image", firstImage, 0x7FFFFFFF);
    // The JPEG record's plain length sits 12 bytes past its header start and its cipher length 16
    // bytes past it; the enciphered bytes begin at 20.
    patched("JPEG plain length off by one", jpegImage + 12, static_cast<int32_t>(MixedWriter().File().images[2].jpeg.size() + 1));
    patched("JPEG cipher length past the end", jpegImage + 16, 0x7FFFFFF0);
    patched("negative JPEG cipher length", jpegImage + 16, -8);
    {
        // A bare header counting -1 images and no sequences.
        std::vector<uint8_t> b(good.begin(), good.begin() + 28);
        PutInt(b, 12, -1);
        PutInt(b, 16, 0);
        cases.push_back({"negative image count", b});
    }
    {
        // Frame record naming image N.
        auto b = good;
        // Each frame record is seven ints (28 bytes), and the image index is its third int, so the
        // last record's index sits 28 - 8 bytes before the end; 3 equals the image count.
        const size_t lastRecordImage = b.size() - 28 + 8;
        PutInt(b, lastRecordImage, 3);
        cases.push_back({"image index N", b});
    }
    {
        auto b = good;
        b[jpegImage + 20 + 5] ^= 0x40;  // a byte of the enciphered JPEG
        cases.push_back({"flipped JPEG byte", b});
    }
    for (const Case& c : cases) {
        OClip clip;
        std::string error;
        EXPECT_FALSE(clip.LoadBytes(c.bytes.data(), c.bytes.size(), Key, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_TRUE(clip.frames.empty() && clip.children.empty()) << c.what;
    }
    // Every truncation fails.
    for (size_t n = 0; n < good.size(); ++n) {
        OClip clip;
        ASSERT_FALSE(clip.LoadBytes(good.data(), n, Key)) << "truncated to " << n;
    }
}

TEST(ClipLoad, JpegOfAnotherSizeIsDecodedIntoAPrivateSurface) {
    // The record says 4 x 4 but the JPEG is 8 x 6: the surface takes the JPEG's size.
    std::vector<uint8_t> jpeg;
    const auto smooth = Smooth(8, 6);
    ASSERT_TRUE(EncodeJpeg(smooth.data(), 8, 6, 24, 90, jpeg));
    ClipWriter w(Key);
    // Sixteen mask bytes cover only the 4 x 4 area the record states, not the 8 x 6 surface the
    // JPEG decodes to.
    w.AddJpegImage(26, 4, 4, jpeg, std::vector<uint8_t>(16, 9));
    const auto bytes = Encode(w);
    OClip clip;
    ASSERT_TRUE(clip.LoadBytes(bytes.data(), bytes.size(), Key));
    const OBitmap& f = *clip.frames[0];
    EXPECT_EQ(f.Width(), 8);
    EXPECT_EQ(f.Height(), 6);
    EXPECT_NE(f.data->store, clip.store);
    EXPECT_EQ(f.data->MaskAt(3, 3), 9);
    EXPECT_EQ(f.data->MaskAt(5, 5), 0) << "where the file has no mask bytes the surface is opaque";
}

TEST(ClipWriter, RefusesDescriptionsItCannotWrite) {
    const uint8_t px[12] = {};
    ClipWriter w(Key);
    // A zero width, null pixels and bytes that are not a JPEG are each refused with -1, and none
    // of them gets an index.
    EXPECT_EQ(w.AddImage(0, 0, 2, px, 0), -1);
    EXPECT_EQ(w.AddImage(0, 2, 2, nullptr, 6), -1);
    EXPECT_EQ(w.AddJpegImage(0, 2, 2, {1, 2, 3}), -1);
    ASSERT_EQ(w.AddImage(0, 2, 2, px, 6), 0);
    // The record names image 1 while only image 0 exists, so the refusal comes from Encode and not
    // from AddSequence.
    w.AddSequence({{0, 0, 1, -1, 0, 0, 0}});
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(w.Encode(out, error));
    EXPECT_NE(error.find("image 1"), std::string::npos) << error;
}

TEST(ClipLoad, LoadReadsAFileWithTheGamesKey) {
    const std::string path = ::testing::TempDir() + "clip_load_test.clp";
    // With no key argument, the writer uses the same key that Load uses for reading.
    ClipWriter w;  // the game's clip-frame key
    const auto smooth = Smooth(8, 8);
    w.AddImage(10, 8, 8, smooth.data(), 24);
    std::string error;
    ASSERT_TRUE(w.Write(path, error)) << error;
    OClip clip;
    EXPECT_TRUE(clip.Load(path));
    EXPECT_EQ(clip.frameCount, 1);
    // The failed load also empties the clip that Load filled just before, so frameCount drops from
    // 1 to 0.
    EXPECT_FALSE(clip.LoadFile(path, Key)) << "another key";
    EXPECT_EQ(clip.frameCount, 0);
    EXPECT_FALSE(clip.Load(path + ".missing"));
    std::remove(path.c_str());
}

TEST(ClipLoad, ReadsAFileLaidOutByHand) {
    // Built byte by byte, without the writer: header, a raw 2 x 3 image, a masked 3 x 1 image
    // and two sequences, the second reusing image 1.
    std::vector<uint8_t> b;
    auto ints = [&](std::initializer_list<int32_t> values) {
        for (int32_t v : values)
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    };
    // The 12 signature characters lead the file, which is why the header ends at byte 28.
    for (char c : std::string("Plindrax clp")) b.push_back(static_cast<uint8_t>(c));
    // The store is 5 wide, the sum of widths 2 and 3, and 3 high, the taller of heights 3 and 1.
    ints({2, 2, 5 << 16 | 3, 0x12345678});  // N, M, shared store 5 x 3, reserved
    // Image header fields are width, height and kind, followed by width x height pixels of three
    // bytes each; pixel p has the bytes p, 0x10 + p and 0x20 + p.
    ints({2, 3, 0});
    for (int p = 0; p < 6; ++p) b.insert(b.end(), {uint8_t(p), uint8_t(0x10 + p), uint8_t(0x20 + p)});
    ints({3, 1, 5});
    b.insert(b.end(), {0xA0, 0xA1, 0xA2, 0xB0, 0xB1, 0xB2, 0xC0, 0xC1, 0xC2});
    // A mask has one byte per pixel and follows the pixels of a kind-5 image.
    b.insert(b.end(), {0, 100, 255});
    // A sequence starts with its record count, then each record's seven ints follow.
    ints({1, -1, 7, 1, 0x01000000, 3, 0, -1});
    ints({2, 0, 0, 0, -1, 0, 0, 0, 4, 5, 1, 0x0000A1, 5, 6, 7});

    OClip clip;
    std::string error;
    ASSERT_TRUE(clip.LoadBytes(b.data(), b.size(), Key, &error)) << error;
    ASSERT_NE(clip.store, nullptr);
    EXPECT_EQ(clip.store->width, 5);
    EXPECT_EQ(clip.store->height, 3);
    ASSERT_EQ(clip.childCount, 2);
    EXPECT_EQ(clip.width, 3);
    EXPECT_EQ(clip.height, 3);

    const OBitmap& masked = *clip.children[0]->frames[0];
    // Image 1 sits after image 0 in the store, at x = 2, the width of image 0.
    EXPECT_EQ(masked.data->storeX, 2) << "images take their places in file order";
    EXPECT_EQ(masked.GetPixel(0, 0), 0xA2A1A0);
    EXPECT_EQ(masked.GetPixel(2, 0), 0xC2C1C0);
    EXPECT_EQ(masked.data->MaskAt(1, 0), 100);
    EXPECT_EQ(masked.offsetX, -1);
    EXPECT_EQ(masked.offsetY, 7);
    EXPECT_EQ(masked.colourKey, 0xA2A1A0) << "a key above 0xFFFFFF takes the top-left pixel";
    EXPECT_EQ(masked.command, 3);
    EXPECT_EQ(masked.param2, -1);

    const OClip& second = *clip.children[1];
    ASSERT_EQ(second.frameCount, 2);
    const OBitmap& raw = *second.frames[0];
    EXPECT_EQ(raw.data->storeX, 0);
    EXPECT_EQ(raw.GetPixel(0, 0), 0x201000);
    // Pixel (1, 2) is index 2 x 2 + 1 = 5, so its bytes 0x05, 0x15, 0x25 give 0x251505.
    EXPECT_EQ(raw.GetPixel(1, 2), 0x251505) << "rows run top to bottom";
    EXPECT_EQ(raw.colourKey, 0x201000);
    EXPECT_FALSE(raw.data->alphaMask);
    const OBitmap& again = *second.frames[1];
    EXPECT_EQ(again.data, masked.data);
    EXPECT_EQ(again.offsetX, 4);
    EXPECT_EQ(again.colourKey, 0x0000A1);
    EXPECT_EQ(masked.colourKey, 0xA2A1A0) << "the first use keeps its own key";
    EXPECT_EQ(again.command, 5);
    EXPECT_EQ(again.param1, 6);
    EXPECT_EQ(again.param2, 7);
}

TEST(ClipLoad, AFileThatIsThereButDoesNotLoadIsReportedOnOneLine) {
    const std::string path = ::testing::TempDir() + "clip_report_test.clp";
    std::string error;
    ClipWriter damaged;
    damaged.AddJpegImage(10, 8, 8, {1, 2, 3, 4});
    ASSERT_TRUE(damaged.Write(path, error)) << error;
    struct Case {
        const char* what;
        std::string file;
        std::string reason;  // empty: nothing printed
    };
    const Case cases[] = {
        {"damaged JPEG frame", path, "image 0: JPEG frame does not decode (Not a JPEG file"},
        {"oversized file", path, "cannot read the file (larger than 67108864 bytes)"},
        {"missing file", path + ".missing", ""},
    };
    for (const Case& c : cases) {
        // The file is grown to 200u << 20 = 209715200 bytes, past the 67108864 in the expected
        // message; this runs only after the damaged-JPEG case has read the small file.
        if (c.reason.starts_with("cannot")) std::filesystem::resize_file(path, 200u << 20);
        OClip clip;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(clip.Load(c.file)) << c.what;
        const std::string printed = ::testing::internal::GetCapturedStderr();
        if (c.reason.empty()) {
            EXPECT_EQ(printed, "") << c.what;
            continue;
        }
        EXPECT_TRUE(printed.starts_with("Rubello: clip " + c.file + " does not load: " + c.reason))
            << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_TRUE(printed.ends_with("\n")) << printed;
    }
    std::remove(path.c_str());
}

namespace {

// Collects each source name passed to the failure callback; tests clear it before installing
// RecordFailure.
std::vector<std::string> failedSources;
void RecordFailure(const std::string& source) { failedSources.push_back(source); }

// A JPEG that reads as `w` x `h` but fails once its scan is decoded: a second frame header
// follows the scan.
std::vector<uint8_t> JpegFailingAfterItsHeader(int w, int h) {
    std::vector<uint8_t> jpeg;
    const auto smooth = Smooth(w, h);
    EXPECT_TRUE(EncodeJpeg(smooth.data(), w, h, w * 3, 90, jpeg));
    const uint8_t sof[] = {0xFF, 0xC0};
    // The search finds the first frame header marker; the code assumes the encoder's output
    // contains one and ends with the two-byte end marker.
    const auto at = std::search(jpeg.begin(), jpeg.end(), std::begin(sof), std::end(sof));
    // A segment length is big-endian and counts its own two length bytes but not the marker, hence
    // the + 2.
    const size_t length = static_cast<size_t>(at[2] << 8 | at[3]) + 2;
    const std::vector<uint8_t> header(at, at + static_cast<long>(length));
    jpeg.resize(jpeg.size() - 2);  // the end-of-image marker
    jpeg.insert(jpeg.end(), header.begin(), header.end());
    jpeg.push_back(0xFF);
    jpeg.push_back(0xD9);
    return jpeg;
}

// Loads `path` as start-up does while frames are left pending.
bool LoadDeferred(OClip& clip, const std::string& path) {
    // Deferral is a global switch, so it is turned back off at once and later loads in other tests
    // decode eagerly.
    DeferFrameDecoding(true);
    const bool loaded = clip.Load(path);
    DeferFrameDecoding(false);
    return loaded;
}

}  // namespace

TEST(PendingFrames, LeftFramesDecodeWhenFirstUsedAndAsTheEagerLoadWould) {
    const std::string path = ::testing::TempDir() + "pending_frames_test.clp";
    const auto smooth = Smooth(16, 8);
    std::vector<uint8_t> otherSize;
    // A row stride of 48 over the 16-wide picture makes this 8 x 6 JPEG the top-left corner of
    // Smooth(16, 8).
    ASSERT_TRUE(EncodeJpeg(smooth.data(), 8, 6, 48, 90, otherSize));
    ClipWriter w;
    w.AddImage(10, 16, 8, smooth.data(), 48);
    w.AddImage(10, 16, 8, smooth.data(), 48);
    w.AddJpegImage(10, 4, 4, otherSize);
    // Image 0 keyed on a given colour, image 1 on its own corner, image 2 of another size.
    w.AddSequence({{0, 0, 0, 0x000080, 0, 0, 0}, {0, 0, 1, -1, 0, 0, 0}, {0, 0, 2, 0x000080, 0, 0, 0}});
    std::string error;
    ASSERT_TRUE(w.Write(path, error)) << error;

    OClip eager;
    ASSERT_TRUE(eager.Load(path));
    OClip deferred;
    ASSERT_TRUE(LoadDeferred(deferred, path));
    ASSERT_EQ(deferred.frameCount, 3);
    EXPECT_NE(deferred.frames[0]->data->pendingJpeg, nullptr);
    EXPECT_EQ(deferred.frames[1]->data->pendingJpeg, nullptr) << "keyed on its corner: decoded at once";
    EXPECT_EQ(deferred.frames[1]->colourKey, eager.frames[1]->colourKey);
    EXPECT_EQ(deferred.frames[2]->data->pendingJpeg, nullptr) << "another size: decoded at once";
    EXPECT_EQ(PendingFrameCount(), 1u);

    // A copy shares the pending pixels: using them through it decodes them for both.
    OClip copy(&deferred, 0);
    for (int y = 0; y < 8; y += 3)
        for (int x = 0; x < 16; x += 5) EXPECT_EQ(copy.frames[0]->GetPixel(x, y), eager.frames[0]->GetPixel(x, y));
    EXPECT_EQ(deferred.frames[0]->data->pendingJpeg, nullptr);
    EXPECT_TRUE(CheckAllPendingFrames());
    EXPECT_EQ(PendingFrameCount(), 0u);

    // Checked before any use, a frame stays compressed until it is used.
    OClip checkedFirst;
    ASSERT_TRUE(LoadDeferred(checkedFirst, path));
    // Checking a frame does not keep its pixels, so a frame that is checked first still decodes
    // when it is first used.
    EXPECT_TRUE(CheckAllPendingFrames());
    EXPECT_NE(checkedFirst.frames[0]->data->pendingJpeg, nullptr);
    EXPECT_EQ(checkedFirst.frames[0]->GetPixel(15, 7), eager.frames[0]->GetPixel(15, 7));
    std::remove(path.c_str());
}

TEST(PendingFrames, TheCheckNamesTheFileOfAFrameThatDoesNotDecode) {
    const std::string path = ::testing::TempDir() + "pending_frames_bad.clp";
    ClipWriter w;
    const auto smooth = Smooth(16, 8);
    w.AddImage(10, 16, 8, smooth.data(), 48);
    // The broken JPEG's header still reads as 16 x 8, so a deferred load accepts it, while an
    // eager load fails on it.
    w.AddJpegImage(10, 16, 8, JpegFailingAfterItsHeader(16, 8));
    // Key 0 is a given colour, so neither frame needs its corner and both stay pending.
    w.AddSequence({{0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0}});
    std::string error;
    ASSERT_TRUE(w.Write(path, error)) << error;

    OClip eager;
    EXPECT_FALSE(eager.Load(path)) << "loaded at once, the frame fails the load";

    failedSources.clear();
    SetPendingFrameFailure(RecordFailure);
    {
        OClip gone;
        ASSERT_TRUE(LoadDeferred(gone, path));
    }
    // The clip `gone` was destroyed, so its pending frames are no longer counted or checked.
    EXPECT_TRUE(CheckAllPendingFrames()) << "the frames of a clip destroyed meanwhile are not checked";
    OClip deferred;
    ASSERT_TRUE(LoadDeferred(deferred, path));
    EXPECT_EQ(PendingFrameCount(), 2u);
    // The first call passes and the second fails, so the bad frame (image 1) is reached only on
    // the second call, and the callback gets the file's path once.
    EXPECT_TRUE(CheckPendingFrames(1));
    EXPECT_FALSE(CheckPendingFrames(1));
    EXPECT_EQ(failedSources, std::vector<std::string>{path});
    EXPECT_TRUE(deferred.frames[1]->data->jpegFailed);
    // The failure callback is global, so it is cleared here to keep RecordFailure out of other
    // tests.
    SetPendingFrameFailure(nullptr);
    std::remove(path.c_str());
}
