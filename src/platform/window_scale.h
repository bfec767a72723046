// How the pixels of a window that shows the picture enlarged map to picture pixels.
#pragma once

#include "common/Rect.h"

namespace rubello {

// The window shows the picture 1:1 or at twice its size.
inline constexpr int SingleScale = 1;
inline constexpr int DoubleScale = 2;

// The picture pixel under window pixel `windowCoordinate` (one axis). Rounds toward minus
// infinity, so a pixel left of or above the picture never maps onto its first column or row.
int WindowToPicture(int windowCoordinate, int scale);

// The window pixels that show picture rectangle `area`.
Rect PictureToWindow(const Rect& area, int scale);

}  // namespace rubello
