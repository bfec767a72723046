// The rectangles that make up a window shape with rounded corners.
#pragma once

#include <vector>

#include "common/Rect.h"

namespace rubello {

// `area` with corner ellipses cornerWidth × cornerHeight, as horizontal bands (one per row in
// the corners, one for the straight middle). Corners of 0 give `area` itself.
std::vector<Rect> RoundedRectBands(const Rect& area, int cornerWidth, int cornerHeight);

}  // namespace rubello
