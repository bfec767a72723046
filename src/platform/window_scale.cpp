// How the pixels of a window that shows the picture enlarged map to picture pixels.
#include "platform/window_scale.h"

namespace rubello {

int WindowToPicture(int windowCoordinate, int scale) {
    if (scale <= 1) return windowCoordinate;
    const int quotient = windowCoordinate / scale;
    return windowCoordinate % scale < 0 ? quotient - 1 : quotient;
}

Rect PictureToWindow(const Rect& area, int scale) {
    return {area.left * scale, area.top * scale, area.right * scale, area.bottom * scale};
}

}  // namespace rubello
