// Helpers shared by the scene, widget and sprite tests.
#include "engine/scene_testkit.h"

#include <filesystem>

namespace rubello::testkit {

// The raw pointer is taken before ownership moves into the window, since `owned` is empty after
// the move. The window is created before the tick period is set.
TestWindow::TestWindow(int period) {
    auto owned = std::make_unique<HeadlessPlatform>();
    headless = owned.get();
    AttachPlatform(std::move(owned));
    Create("Main", "OMainWindow", 800, 600, ShowNormal);
    SetTickPeriod(period);
}

std::unique_ptr<OBitmap> SolidSurface(int width, int height, int colour) {
    auto surface = std::make_unique<OBitmap>(width, height);
    surface->fillColour = colour;
    surface->Fill();
    return surface;
}

// The colour index is clamped to the last entry. For example, colours {a, b} with 3 frames give a,
// b, b.
std::unique_ptr<OClip> SolidClip(int width, int height, std::vector<int> colours, int frames) {
    auto clip = std::make_unique<OClip>();
    for (int i = 0; i < frames; ++i)
        clip->AddFrame(SolidSurface(width, height, colours[std::min<size_t>(i, colours.size() - 1)]));
    return clip;
}

// Returns "" when the path is missing or is not a regular file.
std::string DataFile(const std::string& relative) {
    const std::filesystem::path path = std::filesystem::path(RUBELLO_DATA_DIR) / relative;
    return std::filesystem::is_regular_file(path) ? path.string() : std::string();
}

bool LoadDataClip(OClip& clip, const std::string& relative) {
    const std::string path = DataFile(relative);
    // Short-circuits, so Load is never called with an empty path.
    return !path.empty() && clip.Load(path);
}

std::string SavePicture(const TestWindow& window, const std::string& name) {
    const std::filesystem::path folder = RUBELLO_PICTURE_DIR;
    // Creates the folder first so the PNG can be written on a fresh build tree.
    std::filesystem::create_directories(folder);
    const std::string path = (folder / (name + ".png")).string();
    window.Headless().SaveFramePng(path);
    return path;
}

}  // namespace rubello::testkit
