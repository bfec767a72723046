// Hit testing shared by the clip controls.
#include "engine/OClipControl.h"

namespace rubello {

bool OClipControl::IsTransparentAt(int px, int py) const {
    // Only the first displayed frame is tested.
    const OBitmap* frame = display.empty() ? nullptr : display[0];
    if (!frame) return true;
    // The frame's offsets shift it from the clip's position.
    const double fx = px - (x + frame->offsetX);
    const double fy = py - (y + frame->offsetY);
    if (fx < 0 || fy < 0 || fx >= frame->Width() || fy >= frame->Height()) return true;
    return frame->GetPixel(static_cast<int>(fx), static_cast<int>(fy)) == frame->colourKey;
}

bool OClipControl::Hit(int px, int py, bool needVisible) const {
    if (needVisible && !visible) return false;
    // Both ends are included, so x + width counts as inside although it lies one pixel past a
    // frame that is `width` wide.
    if (px < x || px > x + width || py < y || py > y + height) return false;
    return !pixelHit || !IsTransparentAt(px, py);
}

void OClipControl::ShowChild(int child) {
    // Showing the child again would restart it from frame 0.
    if (currentChild != child) SetFrame(0, child);
}

}  // namespace rubello
