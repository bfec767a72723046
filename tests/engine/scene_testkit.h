// Shared helpers of the scene, widget and sprite tests: a headless window, synthetic clips,
// real clips from the data tree when it exists, and pictures of what the window shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "graphics/OBitmap.h"
#include "graphics/OClip.h"
#include "platform/OWindow.h"
#include "platform/headless/HeadlessPlatform.h"

namespace rubello::testkit {

// An 800 × 600 window on the headless platform, created, with the given tick period.
class TestWindow : public OWindow {
public:
    explicit TestWindow(int period = 10);
    HeadlessPlatform& Headless() { return *headless; }
    const HeadlessPlatform& Headless() const { return *headless; }
    // 0xRRGGBB of a pixel of what the window shows.
    int Shown(int x, int y) const { return headless->Frame().Pixel(x, y); }

private:
    HeadlessPlatform* headless;
};

std::unique_ptr<OBitmap> SolidSurface(int width, int height, int colour);
// A clip of `frames` frames of one colour each, colours[i] for frame i (the last repeats).
std::unique_ptr<OClip> SolidClip(int width, int height, std::vector<int> colours, int frames = 1);
// A clip whose children each hold one frame of one colour (a widget's looks).
template <class T = OClip>
std::unique_ptr<T> LooksClip(int width, int height, const std::vector<int>& colours) {
    auto clip = std::make_unique<T>();
    for (int colour : colours) clip->AddChild()->AddFrame(SolidSurface(width, height, colour));
    clip->SetFrame(0, 0);
    return clip;
}

// Full path of a file of the generated data tree ("clp/13.clp"), or "" when it is missing.
std::string DataFile(const std::string& relative);
// Loads `relative` from the data tree into `clip`; false when the tree or the file is missing.
bool LoadDataClip(OClip& clip, const std::string& relative);

// Loads a table of `count` clips of the data tree named by `pattern` (with %d, from 0), as
// start-up fills the sprite tables; false when one is missing.
template <class T>
bool LoadDataTable(std::vector<std::unique_ptr<T>>& table, const std::string& pattern, int count) {
    table.clear();
    for (int n = 0; n < count; ++n) {
        std::string name = pattern;
        if (const size_t at = name.find("%d"); at != std::string::npos) name.replace(at, 2, std::to_string(n));
        auto clip = std::make_unique<T>();
        if (!LoadDataClip(*clip, name)) return false;
        table.push_back(std::move(clip));
    }
    return true;
}

// Saves what the window shows as tests/pictures/<name>.png in the build tree; returns the path.
std::string SavePicture(const TestWindow& window, const std::string& name);

}  // namespace rubello::testkit
