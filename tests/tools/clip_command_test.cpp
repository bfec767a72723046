// End-to-end tests of "rubello-tool clip": info, export and build on clip files made with the
// clip writer, and clean failures on damaged input.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include "common/file_io.h"
#include "common/png_file.h"
#include "common/settings_defaults.h"
#include "graphics/ClipWriter.h"
#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

using nlohmann::json;

// A w x h picture, blue-green-red, with a white top-left pixel and colours from the position.
std::vector<uint8_t> Picture(int w, int h, int seed) {
    // The buffer holds three bytes per pixel in row order; w is cast to size_t first so the
    // product is worked out in size_t.
    std::vector<uint8_t> p(static_cast<size_t>(w) * h * 3);
    for (int i = 0; i < w * h; ++i) {
        // Each channel comes from the pixel index and wraps through the uint8_t cast, so
        // neighbouring pixels differ. For seed 9, pixel 2 becomes 19, 22, 198.
        p[i * 3] = static_cast<uint8_t>(seed + i * 5);
        p[i * 3 + 1] = static_cast<uint8_t>(i * 11);
        p[i * 3 + 2] = static_cast<uint8_t>(200 - i);
    }
    // Pixel 0 is made white after the loop, overwriting what the loop wrote there. The export test
    // depends on this white corner when a frame keys on its top-left pixel.
    p[0] = p[1] = p[2] = 255;
    return p;
}

// One raw, one masked and one JPEG image; two sequences with keys, commands and offsets.
void WriteMixedClip(const std::string& path, const char* key = defaults::ClipFrameKey) {
    // The same key must be given when the file is read back. Tests that run info or export without
    // --key rely on this default matching the tool's own default.
    ClipWriter w(key);
    const auto raw = Picture(3, 2, 0), masked = Picture(2, 2, 9);
    // One mask byte per pixel of the 2x2 image, in row order: pixel (1,0) gets 255 and pixel (0,1)
    // gets 100. Export turns a mask byte m into alpha 255 - m.
    const uint8_t mask[4] = {0, 255, 100, 0};
    // An 8x8 picture where every byte is 90. Its exported frame is checked only to within 2,
    // because its decoded bytes are not exact.
    std::vector<uint8_t> flat(8 * 8 * 3, 90);
    // The number after the pixels is width times three in each of these calls (9, 6, 24).
    w.AddImage(0, 3, 2, raw.data(), 9);
    w.AddImage(5, 2, 2, masked.data(), 6, mask);
    // Only this image gets the trailing 100; the build manifest below gives image_2 the same
    // number as "quality".
    w.AddImage(10, 8, 8, flat.data(), 24, nullptr, 100);
    // The entry fields come in this order: offsetX, offsetY, image, key, command, param1, param2.
    // The info test reads the first entry back as image 0, offsetX 4, offsetY -5, key -1.
    w.AddSequence({{4, -5, 0, -1, 0, 0, 0}, {0, 0, 1, 0x7F000000, 3, 1, -1}});
    w.AddSequence({{0, 0, 2, -2, 5, 6, 7}, {0, 0, 0, 0x000000, 1, 0, 0}});
    std::string error;
    // ASSERT_TRUE inside a void helper returns only from the helper. The calling test then carries
    // on and fails later on the missing file.
    ASSERT_TRUE(w.Write(path, error)) << error;
}

// Packs the PNG's first three bytes as b | g<<8 | r<<16, the same packing the export test's `at`
// lambda uses on picture bytes, so the two can be compared directly; white is 0xFFFFFF.
int PngPixel(const PngImage& png, int x, int y) {
    const uint8_t* p = &png.bgra[(static_cast<size_t>(y) * png.width + x) * 4];
    return p[0] | p[1] << 8 | p[2] << 16;
}

// The fourth byte of each 4-byte pixel is alpha.
int PngAlpha(const PngImage& png, int x, int y) { return png.bgra[(static_cast<size_t>(y) * png.width + x) * 4 + 3]; }

// EXPECT rather than ASSERT, so a PNG that fails to load is reported and the test goes on with the
// image as it was left.
PngImage LoadPng(const std::string& path) {
    PngImage png;
    std::string error;
    EXPECT_TRUE(ReadPng(path, png, error)) << error;
    return png;
}

}  // namespace

TEST(ClipCommand, InfoPrintsTheNumbersOfTheFile) {
    TempFolder dir;
    WriteMixedClip(dir.File("a.clp"));
    // No --key is given, so this works only because WriteMixedClip used defaults::ClipFrameKey.
    ToolResult r = RunTool({"clip", "info", dir.File("a.clp")}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json info = json::parse(r.out);
    ASSERT_EQ(info["images"].size(), 3u);
    // Image 1 is the masked one: no JPEG flag, mask true, with kind 5 as passed to AddImage.
    EXPECT_EQ(info["images"][1], json::parse(R"({"width":2,"height":2,"kind":5,"jpeg":false,"mask":true})"));
    EXPECT_EQ(info["images"][2]["kind"], 10);
    ASSERT_EQ(info["sequences"].size(), 2u);
    EXPECT_EQ(info["sequences"][0][0], json::parse(R"({"image":0,"offsetX":4,"offsetY":-5,"key":-1,"command":0,"param1":0,"param2":0})"));
    // The key is printed as a plain number. The 0x7F000000 given to the writer comes back
    // unchanged, and -1 and -2 stay negative.
    EXPECT_EQ(info["sequences"][0][1]["key"], 0x7F000000);
    EXPECT_EQ(info["sequences"][0][1]["param2"], -1);
    EXPECT_EQ(info["sequences"][1][0]["key"], -2);

    // A writer with images but no AddSequence call; info must still print "sequences", as an empty
    // array.
    ClipWriter plain;
    const auto pic = Picture(2, 2, 1);
    plain.AddImage(0, 2, 2, pic.data(), 6);
    std::string error;
    ASSERT_TRUE(plain.Write(dir.File("b.clp"), error));
    ToolResult b = RunTool({"clip", "info", dir.File("b.clp")}, dir);
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(json::parse(b.out)["sequences"], json::array());
}

TEST(ClipCommand, ExportWritesImagesAndFramesAsShownOverWhite) {
    TempFolder dir;
    WriteMixedClip(dir.File("a.clp"));
    // Export writes image_N.png for each image and frame_S_F.png for entry F of sequence S into
    // the given folder.
    ToolResult r = RunTool({"clip", "export", dir.File("a.clp"), dir.File("out")}, dir);
    ASSERT_EQ(r.status, 0) << r.err;

    const auto raw = Picture(3, 2, 0), masked = Picture(2, 2, 9);
    // Reads a pixel of a 3-byte picture with the same packing as PngPixel.
    auto at = [](const std::vector<uint8_t>& p, int w, int x, int y) {
        const uint8_t* q = &p[(static_cast<size_t>(y) * w + x) * 3];
        return q[0] | q[1] << 8 | q[2] << 16;
    };
    PngImage image0 = LoadPng(dir.File("out/image_0.png"));
    EXPECT_EQ(image0.width, 3);
    // The raw image is exported exactly and fully opaque.
    EXPECT_EQ(PngPixel(image0, 2, 1), at(raw, 3, 2, 1));
    EXPECT_EQ(PngAlpha(image0, 2, 1), 255);
    PngImage image1 = LoadPng(dir.File("out/image_1.png"));
    // Mask byte 100 sits at pixel (0,1), so alpha is 255 - 100 = 155.
    EXPECT_EQ(PngAlpha(image1, 0, 1), 255 - 100);
    // Mask byte 255 sits at pixel (1,0), so that pixel is fully transparent.
    EXPECT_EQ(PngAlpha(image1, 1, 0), 0);

    // Frame 0 of sequence 0 keys on its top-left pixel (white): the same over white.
    PngImage f00 = LoadPng(dir.File("out/frame_0_0.png"));
    // Pixel (0,0) is both white and the key colour, so it shows white either way.
    EXPECT_EQ(PngPixel(f00, 0, 0), 0xFFFFFF);
    // Pixel (1,0) is not the key colour, so the picture shows through unchanged.
    EXPECT_EQ(PngPixel(f00, 1, 0), at(raw, 3, 1, 0));
    // The masked frame: mask 255 shows white, mask 100 blends toward white.
    PngImage f01 = LoadPng(dir.File("out/frame_0_1.png"));
    // At pixel (1,0) the mask is 255, so only the white background shows.
    EXPECT_EQ(PngPixel(f01, 1, 0), 0xFFFFFF);
    // Source pixel (0,1) of the masked picture, which carries mask 100.
    const int s = at(masked, 2, 0, 1);
    int blended = 0;
    for (int ch = 0; ch < 24; ch += 8) {
        const int c = (s >> ch) & 0xFF;
        // Each channel moves toward 255 by (255 - c) * 100 >> 8. The blue byte 19 becomes 19 +
        // (236 * 100 >> 8) = 19 + 92 = 111.
        blended |= ((c + (((255 - c) * 100) >> 8)) & 0xFF) << ch;
    }
    EXPECT_EQ(PngPixel(f01, 0, 1), blended);
    // Key 0x000000 on a picture without black leaves the frame whole; JPEG frames decode.
    EXPECT_EQ(PngPixel(LoadPng(dir.File("out/frame_1_1.png")), 0, 0), 0xFFFFFF);
    // Frame 1_0 shows image 2, the flat grey picture; only the low byte is checked, within 2 of
    // 90.
    const int grey = PngPixel(LoadPng(dir.File("out/frame_1_0.png")), 4, 4);
    EXPECT_NEAR(grey & 0xFF, 90, 2);
}

TEST(ClipCommand, ExportOfAFileWithoutSequencesNamesFramesByImage) {
    TempFolder dir;
    ClipWriter w;
    // Two plain images and no sequences.
    for (int i = 0; i < 2; ++i) {
        const auto pic = Picture(2, 2, i);
        w.AddImage(0, 2, 2, pic.data(), 6);
    }
    std::string error;
    ASSERT_TRUE(w.Write(dir.File("c.clp"), error));
    ToolResult r = RunTool({"clip", "export", dir.File("c.clp"), dir.File("out")}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    // Without sequences, export names the frames as if every image were one entry of a single
    // sequence 0. So there is frame_0_0 and frame_0_1, and no frame_1_0.
    EXPECT_TRUE(dir.Exists("out/frame_0_0.png"));
    EXPECT_TRUE(dir.Exists("out/frame_0_1.png"));
    EXPECT_FALSE(dir.Exists("out/frame_1_0.png"));
}

TEST(ClipCommand, BuildMakesAClipThatExportsBackToItsPictures) {
    TempFolder dir;
    // Pictures for the manifest: exported from a clip, then rebuilt.
    WriteMixedClip(dir.File("a.clp"));
    // The export supplies the PNGs the manifest below points at, including frame files used for
    // comparison at the end.
    ASSERT_EQ(RunTool({"clip", "export", dir.File("a.clp"), dir.File("pics")}, dir).status, 0);
    // The manifest uses the field names that info prints, and any field left out is not given a
    // value here. Image 2 gets kind 26 and quality 100; sequence 0 holds one entry with offset,
    // command and parameters.
    dir.Write("pics/manifest.json", R"({
      "images": [{"file": "image_0.png"}, {"file": "image_1.png", "kind": 5},
                 {"file": "image_2.png", "kind": 26, "quality": 100}],
      "sequences": [[{"image": 1, "offsetX": 2, "command": 4, "param1": 1, "param2": 1000}],
                    [{"image": 0, "key": -2}, {"image": 2}]]
    })");
    // Builds under a key other than the default; every later read of b.clp has to pass the same
    // --key.
    ToolResult built = RunTool({"clip", "build", dir.File("pics/manifest.json"), dir.File("b.clp"), "--key", "Other123"}, dir);
    ASSERT_EQ(built.status, 0) << built.err;

    // Read with the default key, the file must be refused with status 1, not misread.
    EXPECT_EQ(RunTool({"clip", "info", dir.File("b.clp")}, dir).status, 1) << "built under another key";
    ToolResult info = RunTool({"clip", "info", dir.File("b.clp"), "--key", "Other123"}, dir);
    ASSERT_EQ(info.status, 0) << info.err;
    const json j = json::parse(info.out);
    // Kind, param2 and a negative key survive the build and come back through info.
    EXPECT_EQ(j["images"][2]["kind"], 26);
    EXPECT_EQ(j["sequences"][0][0]["param2"], 1000);
    EXPECT_EQ(j["sequences"][1][0]["key"], -2);

    ASSERT_EQ(RunTool({"clip", "export", dir.File("b.clp"), dir.File("again"), "--key", "Other123"}, dir).status, 0);
    // The two images built without a quality export byte for byte as they went in; image_2, built
    // with quality 100, is not compared.
    EXPECT_EQ(dir.Read("again/image_0.png"), dir.Read("pics/image_0.png"));
    EXPECT_EQ(dir.Read("again/image_1.png"), dir.Read("pics/image_1.png"));
    // The new sequence 0 has one entry showing image 1, as the old frame_0_1 did. The test expects
    // identical bytes even though that entry's offset, command and parameters differ.
    EXPECT_EQ(dir.Read("again/frame_0_0.png"), dir.Read("pics/frame_0_1.png"));
}

TEST(ClipCommand, BadInputFailsWithOneLineAndWritesNothing) {
    TempFolder dir;
    WriteMixedClip(dir.File("a.clp"));
    std::vector<uint8_t> good;
    ASSERT_TRUE(ReadWholeFile(dir.File("a.clp"), good, SIZE_MAX));
    // Drops the last 30 bytes of a good file.
    dir.Write("cut.clp", std::string(good.begin(), good.begin() + static_cast<long>(good.size()) - 30));
    // Replaces the first 12 bytes of the good file with 12 other bytes and keeps the rest.
    dir.Write("sig.clp", "Plindrax clq" + std::string(good.begin() + 12, good.end()));
    dir.Write("pic.png", "");
    ASSERT_EQ(RunTool({"clip", "export", dir.File("a.clp"), dir.File("pics")}, dir).status, 0);
    // The manifest has a field name build does not know; it must be refused, not ignored.
    dir.Write("pics/unknown.json", R"({"images": [{"file": "image_0.png", "knd": 3}]})");
    // Sequence entry names image 1, but the manifest lists only image 0.
    dir.Write("pics/index.json", R"({"images": [{"file": "image_0.png"}], "sequences": [[{"image": 1}]]})");
    // The manifest points at a PNG that does not exist.
    dir.Write("pics/missing.json", R"({"images": [{"file": "nothing.png"}]})");
    // JSON cut off after the opening of the image list.
    dir.Write("pics/broken.json", R"({"images": [)");

    // Damaged, foreign-signed, missing or wrong-keyed clip files, and manifests with unknown
    // fields, bad indexes, missing pictures or broken JSON.
    const std::vector<std::vector<std::string>> cases = {
        {"clip", "info", dir.File("cut.clp")},
        {"clip", "info", dir.File("sig.clp")},
        {"clip", "info", dir.File("none.clp")},
        {"clip", "export", dir.File("cut.clp"), dir.File("out")},
        {"clip", "export", dir.File("a.clp"), dir.File("out"), "--key", "Wrong123"},
        {"clip", "build", dir.File("pics/unknown.json"), dir.File("out.clp")},
        {"clip", "build", dir.File("pics/index.json"), dir.File("out.clp")},
        {"clip", "build", dir.File("pics/missing.json"), dir.File("out.clp")},
        {"clip", "build", dir.File("pics/broken.json"), dir.File("out.clp")},
    };
    for (const auto& args : cases) {
        ToolResult r = RunTool(args, dir);
        // Each failure exits with 1, writes exactly one line to standard error and nothing to
        // standard output.
        EXPECT_EQ(r.status, 1) << args[1] << " " << args[2];
        EXPECT_EQ(CountLines(r.err), 1) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Neither failed export nor failed build leaves a folder or a file behind.
    EXPECT_FALSE(dir.Exists("out"));
    EXPECT_FALSE(dir.Exists("out.clp"));

    // A malformed --key is a command-line error (status 2), unlike unreadable input (status 1).
    EXPECT_EQ(RunTool({"clip", "info", dir.File("a.clp"), "--key", "short"}, dir).status, 2);
    // An unknown clip subcommand is also status 2.
    EXPECT_EQ(RunTool({"clip", "unpack", dir.File("a.clp")}, dir).status, 2);
}

}  // namespace rubello::test
