// The controls of every screen, placed where the screens place them, fit their screen and never
// share a point: a press always reaches exactly one of them.
#include <gtest/gtest.h>

#include <map>

#include "graphics/OClip.h"

namespace rubello::assetgen {
namespace {

struct Size {
    int width = 0, height = 0;
};

Size ClipSize(const std::string& relative) {
    static std::map<std::string, Size> sizes;
    auto it = sizes.find(relative);
    if (it != sizes.end()) return it->second;
    OClip clip;
    EXPECT_TRUE(clip.Load(std::string(RUBELLO_DATA_DIR) + "/" + relative)) << relative;
    return sizes[relative] = {clip.width, clip.height};
}

std::string Button(int n) { return "clp/buttons/" + std::to_string(n) + ".clp"; }

struct Placed {
    std::string file;
    int x, y;
};

// A control is hit from its left edge to left + width and from its top to top + height, both
// ends included.
struct HitArea {
    int left, top, right, bottom;
    bool Meets(const HitArea& o) const { return left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom; }
};

HitArea AreaOf(const Placed& p) {
    const Size s = ClipSize(p.file);
    return {p.x, p.y, p.x + s.width, p.y + s.height};
}

struct ScreenLayout {
    const char* name;
    int width, height;  // without the dialog shadow
    std::vector<Placed> controls;
};

// A row of `count` boxes of button clip 20, 30 pixels apart.
void AddBar(std::vector<Placed>& controls, int count, int x, int y) {
    for (int i = 0; i < count; ++i) controls.push_back({Button(20), x + 30 * i, y});
}

std::vector<ScreenLayout> Layouts() {
    std::vector<ScreenLayout> layouts;
    // Main screen: every button that is ever shown (the replay button stays hidden).
    layouts.push_back({"main", 800, 600,
                       {{Button(25), 710, 145}, {Button(24), 685, 2}, {Button(2), 710, 2}, {Button(1), 735, 2},
                        {Button(0), 760, 2}, {Button(3), 565, 220}, {Button(4), 575, 112}, {Button(6), 651, 40},
                        {Button(7), 648, 189}, {Button(16), 350, 560}, {Button(17), 575, 535},
                        {Button(27), 712, 108}}});
    ScreenLayout options{"options", 450, 560,
                         {{Button(8), 323, 470}, {Button(9), 355, 425}, {Button(18), 45, 320}, {Button(18), 45, 290},
                          {Button(18), 40, 425}, {Button(18), 40, 465}, {Button(19), 190, 85}, {Button(19), 190, 117},
                          {Button(19), 190, 149}, {Button(18), 40, 505}, {Button(29), 32, 238}}};
    AddBar(options.controls, 5, 175, 352);
    AddBar(options.controls, 9, 160, 317);
    AddBar(options.controls, 9, 160, 287);
    layouts.push_back(options);
    const int nameX = (340 + 5 - ClipSize("clp/7.clp").width) / 2;  // centred on the screen with its shadow
    layouts.push_back({"result", 340, 520, {{"clp/7.clp", nameX, 320}, {Button(8), 50, 410}, {Button(9), 210, 410}}});
    layouts.push_back({"top ten", 360, 560, {{Button(12), 100, 460}, {Button(11), 200, 468}, {Button(23), 120, 514}}});
    layouts.push_back({"statistics", 360, 560, {{Button(12), 134, 460}}});
    layouts.push_back({"confirmation", 350, 310, {{Button(8), 65, 200}, {Button(9), 205, 200}}});
    layouts.push_back({"help", 430, 560, {{Button(12), 150, 445}}});
    layouts.push_back({"closing", 800, 600,
                       {{Button(30), 345, 520}, {Button(31), 13, 215}, {Button(32), 100, 222}, {Button(31), 680, 224},
                        {Button(32), 595, 224}, {Button(31), 13, 515}, {Button(32), 105, 515}, {Button(31), 677, 517},
                        {Button(32), 593, 519}}});
    return layouts;
}

TEST(ScreenLayout, ControlsFitTheirScreenAndNeverShareAPoint) {
    for (const ScreenLayout& screen : Layouts()) {
        for (size_t i = 0; i < screen.controls.size(); ++i) {
            const Placed& a = screen.controls[i];
            const HitArea area = AreaOf(a);
            EXPECT_TRUE(area.left >= 0 && area.top >= 0 && area.right <= screen.width && area.bottom <= screen.height)
                << screen.name << ": " << a.file << " at (" << a.x << ", " << a.y << ") leaves the screen";
            for (size_t j = i + 1; j < screen.controls.size(); ++j) {
                const Placed& b = screen.controls[j];
                EXPECT_FALSE(area.Meets(AreaOf(b)))
                    << screen.name << ": " << a.file << " at (" << a.x << ", " << a.y << ") and " << b.file << " at ("
                    << b.x << ", " << b.y << ") can both be hit by one press";
            }
        }
    }
}

}  // namespace
}  // namespace rubello::assetgen
