// A read-only view of 24-bit pixels (blue, green, red) handed to the platform for presentation.
#pragma once

#include <cstdint>

namespace rubello {

// `pixels` points at the top-left pixel; `stride` is the byte distance from one row to the
// next below it, negative for stores that keep their rows bottom-up. The pixels must stay
// valid for the duration of the call they are passed to; the platform copies them.
struct PixelView {
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    long stride = 0;

    const uint8_t* Row(int y) const { return pixels + static_cast<long>(y) * stride; }
};

}  // namespace rubello
