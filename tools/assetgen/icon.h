// The application icon in the usual sizes and as a scalable picture.
#pragma once

#include <string>
#include <vector>

#include "assetgen/Image.h"

namespace rubello::assetgen {

inline const std::vector<int> IconSizes = {16, 24, 32, 48, 64, 128, 256};
// The icon the game's window shows, in the data tree.
inline constexpr char WindowIconFile[] = "rubello.png";
inline constexpr int WindowIconSize = 64;

Image AppIcon(int size);
// Writes FOLDER/rubello-SIZE.png for every size and FOLDER/rubello.svg; false with a reason
// in `error`.
bool WriteIcons(const std::string& folder, std::string& error);

}  // namespace rubello::assetgen
