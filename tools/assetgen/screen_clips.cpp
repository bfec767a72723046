// Clip files of the screens (clp/0..35.clp) and the board frame strips (clp/mainwnd/0..3.clp).
#include <map>

#include "assetgen/buttons.h"
#include "assetgen/catalogue.h"
#include "assetgen/screens.h"

namespace rubello::assetgen {

namespace {

constexpr int ScreenFiles = 36;

struct Strip {
    int x, y, w, h;
};

// The board frame strips lie at the background's depth; they are cut from the background
// itself, so whichever of the two the screen draws last, the picture is the same.
constexpr Strip FrameStrips[4] = {
    {547, 0, 20, 567},   // 0: right, at (547, 0)
    {0, 20, 13, 527},    // 1: left, at (0, 20)
    {0, 0, 567, 13},     // 2: top, at (0, 0)
    {0, 538, 567, 29},   // 3: bottom, at (0, 538)
};

std::string Path(int n) { return "clp/" + std::to_string(n) + ".clp"; }

}  // namespace

std::vector<ClipPlan> MakeScreenClips() {
    const Image background = MainBackground();
    std::map<int, ClipPlan> made;
    auto opaque = [&](int n, Image picture) { made[n] = SingleFrameClip(Path(n), std::move(picture), ImageKind::Jpeg, false); };
    auto sprite = [&](int n, Image picture, ImageKind kind) {
        made[n] = SingleFrameClip(Path(n), std::move(picture), kind, true, ControlKey);
    };
    opaque(0, background);
    opaque(1, OptionsBackground());
    opaque(5, ResultBackground());
    sprite(6, Logo(), ImageKind::JpegMasked);
    made[7] = ChildrenClip(Path(7), NameFieldLooks(), ControlKey);
    opaque(8, HelpBackground());
    opaque(9, TopTenBackground());
    sprite(10, StatusLabel("DEMO", "press a key to play"), ImageKind::JpegMasked);
    sprite(12, PanelDecoration(), ImageKind::RawMasked);
    opaque(13, ConfirmationBackground());
    sprite(14, Banner(), ImageKind::JpegMasked);
    sprite(15, StatusLabel("REPLAY", "press a key to play"), ImageKind::JpegMasked);
    sprite(28, CursorFrame(), ImageKind::RawMasked);
    made[29] = MakeGroupGlyphClip(Path(29));
    sprite(30, GroupPlate(), ImageKind::RawMasked);
    opaque(34, StatisticsBackground());
    opaque(35, ClosingScreen());

    std::vector<ClipPlan> clips;
    for (int n = 0; n < ScreenFiles; ++n) {
        auto it = made.find(n);
        // Files the game loads but never shows: a small valid clip.
        clips.push_back(it != made.end() ? std::move(it->second)
                                         : SingleFrameClip(Path(n), Image(8, 8, FromRgb(0xF9E1D6)),
                                                           ImageKind::Raw, false));
    }
    for (int n = 0; n < 4; ++n) {
        const Strip& s = FrameStrips[n];
        clips.push_back(SingleFrameClip("clp/mainwnd/" + std::to_string(n) + ".clp",
                                        background.Crop(s.x, s.y, s.w, s.h), ImageKind::Raw, false));
    }
    return clips;
}

}  // namespace rubello::assetgen
