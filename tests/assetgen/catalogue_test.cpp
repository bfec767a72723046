// Every clip file of the data tree loads with the game's loader and has what the game relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "assetgen/Fonts.h"
#include "assetgen/catalogue.h"
#include "assetgen/clip_encode.h"
#include "common/file_io.h"
#include "common/heart_designs.h"
#include "common/settings_defaults.h"
#include "graphics/OClip.h"

namespace rubello::assetgen {
namespace {

// Fonts are released once every test has run, so the leak checker sees a clean exit.
class FontsEnvironment : public ::testing::Environment {
public:
    void TearDown() override { ReleaseFonts(); }
};
const ::testing::Environment* const fonts = ::testing::AddGlobalTestEnvironment(new FontsEnvironment);

std::string InData(const std::string& relative) { return std::string(RUBELLO_DATA_DIR) + "/" + relative; }

std::unique_ptr<OClip> LoadClip(const std::string& relative) {
    auto clip = std::make_unique<OClip>();
    EXPECT_TRUE(clip->Load(InData(relative))) << relative;
    return clip;
}

// Name("clp/ball/", "d.clp", 3) is "clp/ball/3d.clp".
std::string Name(const char* folder, const char* suffix, int n) {
    return folder + std::to_string(n) + suffix;
}

// The files the game loads at start-up, each of which must exist and load.
std::vector<std::string> StartupFiles() {
    std::vector<std::string> files = {"clp/skins/0.clp", "clp/skins/0s.clp", "clp/alphabet/0.clp",
                                      "clp/alphabet/1.clp", "clp/intro.clp"};
    for (int n = 0; n < HeartDesignCount; ++n) {
        files.push_back(Name("clp/ball/", ".clp", n));
        files.push_back(Name("clp/ball/", "d.clp", n));
    }
    for (int n = 0; n < 4; ++n) files.push_back(Name("clp/mainwnd/", ".clp", n));
    for (int n = 0; n < 36; ++n) files.push_back(Name("clp/", ".clp", n));
    for (int n = 0; n < 38; ++n) files.push_back(Name("clp/buttons/", ".clp", n));
    return files;
}

TEST(Catalogue, EveryStartupFileLoadsWithTheGamesLoader) {
    for (const std::string& file : StartupFiles()) {
        auto clip = LoadClip(file);
        EXPECT_TRUE(clip->frameCount > 0 || clip->childCount > 0) << file;
    }
}

TEST(Catalogue, HeartsAppearFromFrameTwoAndRestOnFrameNine) {
    for (int n = 0; n < HeartDesignCount; ++n) {
        auto heart = LoadClip(Name("clp/ball/", ".clp", n));
        ASSERT_EQ(heart->frameCount, 10) << n;
        for (int f = 0; f < 10; ++f) {
            const OBitmap& frame = *heart->frames[f];
            EXPECT_EQ(frame.Width(), 32);
            EXPECT_EQ(frame.Height(), 32);
            EXPECT_EQ(frame.colourKey, 0xFFFFFF) << "designs are painted with white as see-through";
            EXPECT_EQ(frame.command, f == 9 ? FrameStop : FrameAdvance) << n << " frame " << f;
        }
        // Played as the game plays it: from frame 2 with 20 ms per frame, it stops on frame 9.
        heart->frameDelay = 20;
        heart->SetFrame(2, -1);
        for (int tick = 0; tick < 20; ++tick) heart->Tick(20);
        EXPECT_EQ(heart->currentFrame, 9);
        EXPECT_TRUE(heart->stopped);
    }
}

// True when two frames show the same pixels and the same transparency everywhere.
bool SameLook(const OBitmap& a, const OBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y) || a.data->MaskAt(x, y) != b.data->MaskAt(x, y)) return false;
    return true;
}

TEST(Catalogue, HighlightIsVisibleAndThePickerShowsEachDesignInOrder) {
    auto picker = LoadClip("clp/skins/0.clp");
    ASSERT_EQ(picker->frameCount, HeartDesignCount);
    for (int d = 0; d < HeartDesignCount; ++d) {
        auto heart = LoadClip(Name("clp/ball/", ".clp", d));
        ASSERT_EQ(heart->frameCount, 10) << d;
        EXPECT_FALSE(SameLook(*heart->frames[7], *heart->frames[9])) << d << ": the highlight must show";
        // Frame d of the picker is the resting heart of design d.
        EXPECT_TRUE(SameLook(*picker->frames[d], *heart->frames[9])) << d;
    }
}

TEST(Catalogue, EveryDesignCoversTheSameShapeFrameByFrame) {
    // A heart of one colour is painted over with another design frame by frame (white and fully
    // transparent parts leave it as it was): the shapes must match, or an edge of the old
    // colour shows around the new design.
    auto first = LoadClip("clp/ball/0.clp");
    for (int d = 1; d < HeartDesignCount; ++d) {
        auto heart = LoadClip(Name("clp/ball/", ".clp", d));
        ASSERT_EQ(heart->frameCount, first->frameCount) << d;
        for (int f = 0; f < heart->frameCount; ++f) {
            const OBitmap& a = *first->frames[f];
            const OBitmap& b = *heart->frames[f];
            for (int y = 0; y < a.Height(); ++y)
                for (int x = 0; x < a.Width(); ++x)
                    ASSERT_EQ(a.data->MaskAt(x, y), b.data->MaskAt(x, y)) << d << " frame " << f << " at " << x << "," << y;
        }
    }
}

TEST(Catalogue, DesignsAndPiecesAgreeOnTheirCounts) {
    const int pieces = LoadClip("clp/ball/0d.clp")->frameCount;
    EXPECT_GT(pieces, 1);
    for (int n = 1; n < HeartDesignCount; ++n) EXPECT_EQ(LoadClip(Name("clp/ball/", "d.clp", n))->frameCount, pieces) << n;
    auto picker = LoadClip("clp/skins/0.clp");
    ASSERT_EQ(picker->frameCount, HeartDesignCount);
    EXPECT_EQ(picker->frames[0]->Width(), 32);
    EXPECT_EQ(picker->frames[0]->Height(), 32);
}

TEST(Catalogue, GlyphSetsHoldTheirCharacters) {
    auto letters = LoadClip("clp/alphabet/0.clp");
    EXPECT_EQ(letters->frameCount, 38);  // 0..9, A..Z, "-", "?"
    EXPECT_LE(letters->width, 25);       // a place is 25 pixels wide
    auto digits = LoadClip("clp/alphabet/1.clp");
    EXPECT_EQ(digits->frameCount, 10);
    EXPECT_LE(digits->width, 22);
}

// Bounding box of the mostly opaque pixels of a frame.
struct Ink {
    int width = 0, height = 0;
};
Ink InkOf(const OBitmap& f) {
    int left = f.Width(), right = -1, top = f.Height(), bottom = -1;
    for (int y = 0; y < f.Height(); ++y)
        for (int x = 0; x < f.Width(); ++x)
            if (f.data->MaskAt(x, y) < 128) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? Ink{} : Ink{right - left + 1, bottom - top + 1};
}

TEST(Catalogue, LetterGlyphsStandWhereTheTextLayoutLooksThemUp) {
    // Told apart by shape: "-" (36) is the flattest glyph and "I" (18) the narrowest letter; a
    // glyph out of place moves one of them.
    auto letters = LoadClip("clp/alphabet/0.clp");
    ASSERT_EQ(letters->frameCount, 38);
    std::vector<Ink> ink;
    for (const auto& frame : letters->frames) ink.push_back(InkOf(*frame));
    for (int f = 0; f < 38; ++f) {
        EXPECT_GT(ink[f].width, 0) << f << " is empty";
        if (f != 36) {
            EXPECT_LT(ink[36].height, ink[f].height) << "frame " << f << " against \"-\"";
        }
        if (f >= 10 && f <= 35 && f != 18) {
            EXPECT_LT(ink[18].width, ink[f].width) << "frame " << f << " against \"I\"";
        }
    }
    EXPECT_LT(ink[36].width, ink[37].width) << "\"?\" is wider than \"-\"";
}

TEST(Catalogue, ControlLooksFollowTheirStates) {
    // Buttons: normal, pressed and hover all differ. Check boxes: the checked looks (odd
    // children) differ from the unchecked ones at the centre, and each state has its own look.
    for (int n : {0, 1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 16, 17, 23, 24, 25, 26, 27, 30, 31, 32}) {
        auto button = LoadClip(Name("clp/buttons/", ".clp", n));
        ASSERT_EQ(button->childCount, 3) << n;
        const OBitmap& normal = *button->children[0]->frames[0];
        const OBitmap& pressed = *button->children[1]->frames[0];
        const OBitmap& hover = *button->children[2]->frames[0];
        EXPECT_FALSE(SameLook(normal, pressed)) << n;
        EXPECT_FALSE(SameLook(normal, hover)) << n;
        EXPECT_FALSE(SameLook(pressed, hover)) << n;
    }
    for (int n : {18, 19, 20, 29}) {
        auto box = LoadClip(Name("clp/buttons/", ".clp", n));
        ASSERT_EQ(box->childCount, 6) << n;
        auto look = [&](int child) -> const OBitmap& { return *box->children[child]->frames[0]; };
        for (int c = 0; c < 6; ++c) {
            const OBitmap& f = look(c);
            const int centre = f.GetPixel(f.Width() / 2, f.Height() / 2);
            for (int other = c + 1; other < 6; ++other) {
                EXPECT_FALSE(SameLook(f, look(other))) << n << ": children " << c << " and " << other;
                // The toggle's mark sits left of its label: its centre is the label's.
                if (n != 29 && other % 2 != c % 2) {
                    const OBitmap& g = look(other);
                    EXPECT_NE(centre, g.GetPixel(g.Width() / 2, g.Height() / 2))
                        << n << ": checked and unchecked look alike at the centre, children " << c << ", " << other;
                }
            }
        }
    }
}

TEST(Catalogue, ControlsHaveTheirChildren) {
    const std::map<std::string, int> children = {
        {"clp/buttons/0.clp", 3},  {"clp/buttons/4.clp", 3},  {"clp/buttons/8.clp", 3},
        {"clp/buttons/9.clp", 3},  {"clp/buttons/12.clp", 3}, {"clp/buttons/30.clp", 3},
        {"clp/buttons/18.clp", 6}, {"clp/buttons/19.clp", 6}, {"clp/buttons/20.clp", 6},
        {"clp/buttons/29.clp", 6},
        {"clp/7.clp", 3},
    };
    for (const auto& [file, count] : children) EXPECT_EQ(LoadClip(file)->childCount, count) << file;
}

TEST(Catalogue, ButtonKeyColourMarksExactlyWhatIsOutside) {
    // Pixel-exact hit tests (every button the screens add with them): the corner of a pill is
    // the key colour, its middle is not, and exactly the fully transparent pixels carry the key.
    for (int n : {3, 4, 6, 7, 8, 9, 11, 12, 23, 25, 26, 27, 29}) {
        auto button = LoadClip(Name("clp/buttons/", ".clp", n));
        for (const auto& child : button->children) {
            const OBitmap& f = *child->frames[0];
            EXPECT_EQ(f.GetPixel(0, 0), f.colourKey) << n;
            EXPECT_NE(f.GetPixel(f.Width() / 2, f.Height() / 2), f.colourKey) << n;
            for (int y = 0; y < f.Height(); ++y)
                for (int x = 0; x < f.Width(); ++x)
                    ASSERT_EQ(f.GetPixel(x, y) == f.colourKey, f.data->MaskAt(x, y) == 255) << n << " at " << x << "," << y;
        }
    }
}

TEST(Catalogue, ScreensHaveTheirSizes) {
    const std::map<int, std::pair<int, int>> sizes = {{0, {800, 600}}, {1, {450, 560}}, {5, {340, 520}},
                                                      {8, {430, 560}}, {9, {360, 560}}, {13, {350, 310}},
                                                      {14, {310, 117}}, {34, {360, 560}}, {35, {800, 600}}};
    for (const auto& [n, size] : sizes) {
        auto clip = LoadClip(Name("clp/", ".clp", n));
        EXPECT_EQ(clip->width, size.first) << n;
        EXPECT_EQ(clip->height, size.second) << n;
    }
}

TEST(Catalogue, IntroIsSeeThroughOnlyWhereRedAndEndsOnAStop) {
    auto intro = LoadClip("clp/intro.clp");
    EXPECT_EQ(intro->width, 400);
    EXPECT_EQ(intro->height, 400);
    EXPECT_EQ(intro->frames.back()->command, FrameStop);
    // The game keys every frame on pure red: no pixel of a picture may decode to it. Frames
    // that hold a picture longer share its pixels; each picture is checked once.
    const OBitmapData* checked = nullptr;
    for (const auto& frame : intro->frames) {
        if (frame->data.get() == checked) continue;
        checked = frame->data.get();
        for (int y = 0; y < frame->Height(); ++y)
            for (int x = 0; x < frame->Width(); ++x) ASSERT_NE(frame->GetPixel(x, y), 0xFF0000) << x << "," << y;
    }
    // A new frame every tick: it stops on its last frame, however fast the ticks come.
    intro->frameDelay = 0;
    for (int tick = 0; tick < 2000 && !intro->stopped; ++tick) intro->Tick(1);
    EXPECT_TRUE(intro->stopped);
    EXPECT_EQ(intro->currentFrame, intro->frameCount - 1);
}

TEST(Catalogue, GeneratingAgainGivesTheSameBytes) {
    // The build wrote the data tree in another process; this one must give identical files.
    std::string error;
    for (const ClipPlan& clip : MakeAllClips()) {
        std::vector<uint8_t> made, stored;
        ASSERT_TRUE(EncodeClip(clip, defaults::ClipFrameKey, made, error)) << error;
        ASSERT_TRUE(ReadWholeFile(InData(clip.path), stored, SIZE_MAX)) << clip.path;
        EXPECT_TRUE(made == stored) << clip.path;
    }
    for (const auto& group : {MakeSounds(), MakeMusic()})
        for (const DataFile& file : group) {
            std::vector<uint8_t> stored;
            ASSERT_TRUE(ReadWholeFile(InData(file.path), stored, SIZE_MAX)) << file.path;
            EXPECT_TRUE(file.bytes == stored) << file.path;
        }
}

}  // namespace
}  // namespace rubello::assetgen
