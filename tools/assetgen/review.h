// Review pictures: the contact sheet of every clip and mock-ups of the game's screens.
#pragma once

#include <string>
#include <vector>

#include "assetgen/ClipPlan.h"

namespace rubello::assetgen {

// Every clip's frames (or children) side by side with its file name, over a checkerboard so
// transparency shows; large pictures are reduced.
Image ContactSheet(const std::vector<ClipPlan>& clips);

// Writes mock-up screenshots (main screen with a full board, options, result, top ten, a
// confirmation, the closing screen, the help screen, the intro) into `folder`.
bool WriteMockups(const std::vector<ClipPlan>& clips, const std::string& folder, std::string& error);

// Picture of frame `frame` of child `child` (or of the clip's only sequence).
const Image& FramePicture(const ClipPlan& clip, int child, int frame);

}  // namespace rubello::assetgen
