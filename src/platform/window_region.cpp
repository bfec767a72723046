// The rectangles that make up a window shape with rounded corners.
#include "platform/window_region.h"

#include <algorithm>
#include <cmath>

#include "platform/window_scale.h"

namespace rubello {

std::vector<Rect> RoundedRectBands(const Rect& area, int cornerWidth, int cornerHeight) {
    if (area.IsEmpty()) return {};
    // Each radius is half the corner size, capped by the area. For example, a corner height of 20
    // on an area 10 high gives ry = 5.
    const double rx = std::min(cornerWidth, area.Width()) / 2.0;
    const double ry = std::min(cornerHeight, area.Height()) / 2.0;
    // A radius under one pixel would round nothing, so the whole area is returned as one band.
    if (rx < 1.0 || ry < 1.0) return {area};
    const int cornerRows = static_cast<int>(std::ceil(ry));
    std::vector<Rect> bands;
    // Inset of a corner row, measured at the row's centre on the ellipse.
    auto inset = [&](int row) {
        // Worked example with rx = ry = 4 and row 0: dy = 3.5/4 = 0.875 and dx = 4·√0.234 ≈ 1.94,
        // so the inset is lround(2.06) = 2.
        double dy = (ry - (row + 0.5)) / ry;
        double dx = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        return static_cast<int>(std::lround(rx - dx));
    };
    for (int row = 0; row < cornerRows; ++row) {
        int in = inset(row);
        bands.push_back({area.left + in, area.top + row, area.right - in, area.top + row + 1});
    }
    // A middle band exists only when rows remain between the top and bottom corner rows.
    if (area.Height() > 2 * cornerRows) {
        bands.push_back({area.left, area.top + cornerRows, area.right, area.bottom - cornerRows});
    }
    for (int row = cornerRows - 1; row >= 0; --row) {
        int in = inset(row);
        int top = area.bottom - row - 1;
        // On an area shorter than two corner heights, bottom rows that would overlap the top
        // corner rows are skipped. This keeps the bands disjoint and in top-to-bottom order.
        if (top < area.top + cornerRows) continue;
        bands.push_back({area.left + in, top, area.right - in, top + 1});
    }
    return bands;
}

std::vector<Rect> RoundedShape::BandsAt(int scale) const {
    // The area and the corners are scaled together, so the corner curve is worked out again at
    // window resolution.
    return RoundedRectBands(PictureToWindow(area, scale), cornerWidth * scale, cornerHeight * scale);
}

}  // namespace rubello
