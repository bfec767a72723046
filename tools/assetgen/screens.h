// Pictures of the game's screens, dialogs, labels and decorations.
#pragma once

#include <string>
#include <vector>

#include "assetgen/Canvas.h"
#include "assetgen/Image.h"
#include "common/window_size.h"

namespace rubello::assetgen {

inline constexpr int ScreenWidth = WindowWidth, ScreenHeight = WindowHeight;

// The game's name in its display type, centred on cx with its baseline at y.
void DrawWordmark(Canvas& canvas, double cx, double baseline, double size);

Image MainBackground();                       // clp/0.clp, 800 x 600
Image Logo();                                 // clp/6.clp, the game's name with hearts
Image PanelDecoration();                      // clp/12.clp
Image StatusLabel(const std::string& title, const std::string& hint);  // clp/10.clp, clp/15.clp
Image Banner();                               // clp/14.clp, 310 x 117
Image CursorFrame();                          // clp/28.clp, the keyboard cursor's frame, one cell
Image GroupPlate();                           // clp/30.clp, 214 x 31, behind the hovered group's points
std::vector<Image> NameFieldLooks();          // clp/7.clp: normal, pressed, hover

Image OptionsBackground();       // clp/1.clp, 450 x 560
Image ResultBackground();        // clp/5.clp, 340 x 520
Image HelpBackground();          // clp/8.clp, 430 x 560
Image TopTenBackground();        // clp/9.clp, 360 x 560
Image ConfirmationBackground();  // clp/13.clp, 350 x 310
Image StatisticsBackground();    // clp/34.clp, 360 x 560
Image ClosingScreen();           // clp/35.clp, 800 x 600

}  // namespace rubello::assetgen
