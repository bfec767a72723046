// Helpers of the platform layer: text conversion, window shapes, the display check and the
// address opener.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "platform/display_check.h"
#include "platform/open_address.h"
#include "platform/text_encoding.h"
#include "platform/window_region.h"
#include "platform/window_scale.h"
#include "temp_folder.h"

namespace rubello {
namespace {

namespace fs = std::filesystem;

// Each pair in the first table must survive both directions unchanged, so these are the characters
// that Windows-1252 can hold.
TEST(TextEncoding, ConvertsBetweenUtf8AndWindows1252) {
    struct Case {
        std::string utf8;
        std::string cp1252;
    };
    const Case both[] = {
        {"plain ASCII 123", "plain ASCII 123"},
        {"a\xC3\xA9\xE2\x82\xAC" "b", "a\xE9\x80" "b"},        // aé€b
        {"\xC5\x93\xE2\x80\x9C\xC3\xBF", "\x9C\x93\xFF"},       // œ“ÿ
    };
    for (const Case& c : both) {
        EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252);
        EXPECT_EQ(Windows1252ToUtf8(c.cp1252), c.utf8);
    }
    // Only the UTF-8 to Windows-1252 direction is checked here: every malformed or unmappable
    // sequence is dropped whole, and the ASCII around it is kept in order.
    const Case lossy[] = {
        {"x\xE2\x9C\x93y", "xy"},               // ✓ has no byte
        {"x\xF0\x9F\x98\x80y", "xy"},           // emoji
        {"x\xC3y\xE2\x82", "xy"},               // truncated sequences
        {"x\x80\xBFy", "xy"},                   // stray continuation bytes
        {"x\xC0\x80y\xC1\xA9", "xy"},           // overlong forms of NUL and 'i'
        {"x\xE0\x82\xA9\xF0\x80\x82\xA9y", "xy"}, // overlong forms of U+00A9
    };
    for (const Case& c : lossy) EXPECT_EQ(Utf8ToWindows1252(c.utf8), c.cp1252) << c.utf8;
    // Bytes with no character in Windows-1252 give no output at all, not a replacement character.
    EXPECT_EQ(Windows1252ToUtf8("\x81\x8D"), "");  // undefined bytes
}

// A zero radius gives the whole rectangle as one band, and a zero-width area gives no bands.
TEST(WindowRegion, RoundedCornersCoverTheAreaRowByRow) {
    EXPECT_EQ(RoundedRectBands({0, 0, 800, 600}, 0, 0), (std::vector<Rect>{{0, 0, 800, 600}}));
    EXPECT_TRUE(RoundedRectBands({0, 0, 0, 600}, 30, 30).empty());

    const Rect area{0, 0, 400, 300};
    std::vector<Rect> bands = RoundedRectBands(area, 30, 30);
    // The loop checks that the bands are stacked with no gaps, stay inside the area, and are
    // trimmed equally on both sides, so their heights must add up to the full 300 rows.
    int rows = 0;
    int previousBottom = area.top;
    for (const Rect& band : bands) {
        EXPECT_EQ(band.top, previousBottom);
        EXPECT_EQ(band.Intersection(area), band);
        EXPECT_EQ(band.left - area.left, area.right - band.right);  // symmetric left and right
        previousBottom = band.bottom;
        rows += band.Height();
    }
    EXPECT_EQ(rows, 300);
    EXPECT_GE(bands.front().left, 9);   // the top row is cut well in
    EXPECT_EQ(bands.front().left, bands.back().left);  // top and bottom mirror each other
    // Index 15 is the single full-width band from row 15 to row 285, so the fifteen bands before
    // it cover rows 0 to 14 of the top corners.
    EXPECT_EQ(bands[15], (Rect{0, 15, 400, 285}));     // the straight middle
}

TEST(WindowScale, WindowPixelsMapToThePicturePixelUnderThem) {
    struct Case { int window, scale, picture; };
    // The mapping rounds toward negative infinity, not toward zero: -1 at scale 2 gives -1 and -3
    // gives -2, so pixels just left of the picture stay negative.
    const Case cases[] = {{0, 2, 0},     {1, 2, 0},     {2, 2, 1},    {1599, 2, 799}, {1600, 2, 800},
                          {-1, 2, -1},   {-2, 2, -1},   {-3, 2, -2},  {7, 1, 7},      {-7, 1, -7}};
    for (const Case& c : cases) EXPECT_EQ(WindowToPicture(c.window, c.scale), c.picture) << c.window << " at " << c.scale;
    // In the other direction every edge is multiplied by the scale, so (10,20)-(810,620) at scale
    // 2 becomes (20,40)-(1620,1240).
    EXPECT_EQ(PictureToWindow({10, 20, 810, 620}, 2), (Rect{20, 40, 1620, 1240}));
    EXPECT_EQ(PictureToWindow({10, 20, 810, 620}, 1), (Rect{10, 20, 810, 620}));
}

TEST(DisplayCheck, NeedsADisplayOrAChosenVideoDriver) {
    using Env = std::map<std::string, std::string>;
    const std::pair<Env, bool> cases[] = {
        {{}, false},
        {{{"DISPLAY", ""}}, false},
        {{{"DISPLAY", ":0"}}, true},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {{{"SDL_VIDEODRIVER", "dummy"}}, true},
    };
    for (const auto& [env, available] : cases) {
        // The lambda stands in for getenv and returns null for a name that is not in the case's
        // map. A DISPLAY that is set but empty counts as no display.
        std::string message = MissingDisplayMessage([&env](const char* name) -> const char* {
            auto found = env.find(name);
            return found == env.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(message.empty(), available);
        // The message, when there is one, must fit on a single line.
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
}

class AddressOpener : public ::testing::Test {
protected:
    void SetUp() override {
        script = folder / "opener";
        // The script writes the argument count and its first argument to a temporary file, then
        // renames it to args, so WaitForArgs never reads a half-written file.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (folder / "args").string() << ".tmp\"\n"
                              << "mv \"" << (folder / "args").string() << ".tmp\" \"" << (folder / "args").string()
                              << "\"\n";
        // The script must be executable, or the spawn would fail.
        fs::permissions(script, fs::perms::owner_all);
    }

    std::string WaitForArgs() {
        // Polls for up to 500 × 10 ms, about five seconds, then reads whatever is there.
        for (int i = 0; i < 500 && !fs::exists(folder / "args"); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::ifstream in(folder / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // temp is declared before folder, so it exists when folder is initialised from its path.
    rubello::testing::TempFolder temp{"rubello-opener"};
    fs::path folder = temp.path;
    fs::path script;
};

TEST_F(AddressOpener, PassesTheAddressUnchangedAsOneArgument) {
    // The address contains shell substitutions and unbalanced quotes. Getting "1" and the exact
    // text back, with no pwned file, shows it reached the program as one argument and no shell ran
    // it.
    std::string address = "https://example.org/?a=$(touch " + (folder / "pwned").string() + ");b=`id` 'q\" x";
    ASSERT_TRUE(SpawnAddressOpener(address, script.c_str()));
    EXPECT_EQ(WaitForArgs(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    ReapAddressOpeners();
}

TEST_F(AddressOpener, RefusesWhatCouldBeReadAsAnOptionAndMissingPrograms) {
    // A leading dash, an empty address and a program that cannot be found each make the call fail
    // at once. The absent args file shows the script never ran.
    EXPECT_FALSE(SpawnAddressOpener("--help", script.c_str()));
    EXPECT_FALSE(SpawnAddressOpener("", script.c_str()));
    EXPECT_FALSE(SpawnAddressOpener("https://example.org", "rubello-no-such-opener"));
    EXPECT_FALSE(fs::exists(folder / "args"));
}

}  // namespace
}  // namespace rubello
