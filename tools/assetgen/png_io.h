// Writing pictures as PNG files (previews, contact sheet, icons).
#pragma once

#include <string>

#include "assetgen/Image.h"

namespace rubello::assetgen {

// Writes `image` as 8-bit RGBA PNG (atomically replaced); false on failure.
bool WritePng(const std::string& path, const Image& image);

}  // namespace rubello::assetgen
