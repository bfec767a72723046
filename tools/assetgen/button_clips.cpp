// Every button clip file: window buttons, panel buttons, dialog buttons and check boxes.
#include <map>

#include "assetgen/buttons.h"
#include "assetgen/catalogue.h"

namespace rubello::assetgen {

namespace {

constexpr int ButtonFiles = 38;

ButtonStyle Style(int width, int height, Colour base, double textSize = 15, int marginTop = 0) {
    ButtonStyle s;
    s.width = width;
    s.height = height;
    s.base = base;
    s.textSize = textSize;
    s.marginTop = marginTop;
    s.radius = (height - marginTop - 5) / 2.0;
    return s;
}

// The small square buttons of the window's top-right corner, about 25 x 20. They stand 25 pixels
// apart and a button is hit up to and including its right edge, so 24 pixels keep two
// neighbours from sharing a column.
ButtonStyle WindowButton(Colour base, IconFn icon) {
    ButtonStyle s = Style(24, 22, base);
    s.radius = 6;
    s.icon = std::move(icon);
    return s;
}

std::string Path(int n) { return "clp/buttons/" + std::to_string(n) + ".clp"; }

}  // namespace

std::vector<ClipPlan> MakeButtonClips() {
    const Colour berry = Hex(palette::Berry), plum = Hex(0x8A4C9E), green = Hex(0x3FA55B), blue = Hex(0x3D7FD0),
                 orange = Hex(0xEE8A2A), rose = Hex(0xD86A8C), grey = Hex(0x9C8C98), teal = Hex(0x2E9AA2);
    std::map<int, std::vector<Image>> looks;
    looks[0] = ButtonLooks("", WindowButton(Hex(0xD8474F), CrossIcon));
    looks[1] = ButtonLooks("", WindowButton(blue, QuestionIcon));
    looks[2] = ButtonLooks("", WindowButton(plum, MinimiseIcon));
    looks[24] = ButtonLooks("", WindowButton(plum, FullScreenIcon));
    // More games stands at x 565, the panel starts at 568: the pill keeps 6 pixels inside it.
    ButtonStyle moreGames = Style(160, 32, blue, 15);
    moreGames.marginLeft = 6;
    looks[3] = ButtonLooks("More games", moreGames);
    looks[4] = ButtonLooks("New game", Style(130, 38, berry, 17));
    looks[6] = ButtonLooks("Options", Style(112, 34, plum, 15));
    looks[7] = ButtonLooks("Top ten", Style(118, 30, orange, 15));
    looks[25] = ButtonLooks("Demo", Style(80, 30, green, 15));
    looks[26] = ButtonLooks("Replay", Style(124, 38, green, 17));
    ButtonStyle undo = Style(78, 32, teal, 14);
    undo.icon = UndoIcon;
    looks[27] = ButtonLooks("Undo", undo);
    // The postcard button stands at y 560, over the board frame's last 7 rows: its pill starts
    // below the frame.
    looks[16] = ButtonLooks("Send a postcard", Style(180, 38, rose, 14, 10));
    // At y 535, under the level name, whose letters reach down to y 537: the pill starts at 542.
    looks[17] = ButtonLooks("More free games", Style(150, 31, grey, 13, 6));
    looks[8] = ButtonLooks("OK", Style(90, 36, green, 16));
    looks[9] = ButtonLooks("Cancel", Style(90, 36, rose, 16));
    looks[11] = ButtonLooks("Clear records", Style(140, 38, orange, 15, 2));
    looks[12] = ButtonLooks("Close", Style(92, 46, plum, 16, 10));
    looks[23] = ButtonLooks("Statistics", Style(120, 30, blue, 14));
    looks[30] = ButtonLooks("Close game", Style(120, 38, berry, 16));
    looks[31] = ButtonLooks("Install", Style(82, 28, green, 12.5));
    looks[32] = ButtonLooks("More info", Style(80, 24, blue, 12));
    looks[29] = ToggleButtonLooks("High contrast", Style(134, 30, Hex(0x4B4F7A), 13.5));
    looks[33] = ButtonLooks("Deal\u2026", Style(110, 36, teal, 15));
    looks[34] = ButtonLooks("Today\u2019s deal", Style(130, 36, orange, 15));
    looks[35] = ButtonLooks("Hint", Style(66, 30, teal, 14));
    looks[36] = ButtonLooks("Copy result", Style(120, 30, blue, 13.5));
    looks[37] = ButtonLooks("Save as animation", Style(160, 30, green, 13.5));
    looks[18] = CheckBoxLooks(BoxShape::Square, 26, 26);
    looks[19] = CheckBoxLooks(BoxShape::Round, 26, 26);
    looks[20] = CheckBoxLooks(BoxShape::Segment, 28, 26);

    std::vector<ClipPlan> clips;
    for (int n = 0; n < ButtonFiles; ++n) {
        auto it = looks.find(n);
        if (it != looks.end()) {
            clips.push_back(ChildrenClip(Path(n), it->second, ControlKey));
        } else {
            // Not used by the game: a small valid button of three tiny looks.
            Image blank(4, 4, FromRgb(0xF9E1D6));
            clips.push_back(ChildrenClip(Path(n), {blank, blank, blank}, ControlKey));
        }
    }
    return clips;
}

}  // namespace rubello::assetgen
