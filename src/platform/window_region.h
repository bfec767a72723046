// The rectangles that make up a window shape with rounded corners.
#pragma once

#include <vector>

#include "common/Rect.h"

namespace rubello {

// `area` with corner ellipses cornerWidth × cornerHeight, as horizontal bands (one per row in
// the corners, one for the straight middle). Corners of 0 give `area` itself.
std::vector<Rect> RoundedRectBands(const Rect& area, int cornerWidth, int cornerHeight);

// A rounded window shape as the game sets it, in picture pixels, kept so that it can be laid out
// again whenever the window's scale changes.
struct RoundedShape {
    Rect area;
    int cornerWidth = 0;
    int cornerHeight = 0;

    // The shape's bands on a window that shows the picture `scale` times its size, so that the
    // doubled window keeps smooth corners.
    std::vector<Rect> BandsAt(int scale) const;
};

}  // namespace rubello
