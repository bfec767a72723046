// Turns a clip description into the bytes of a clip file through the game's clip writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/ClipPlan.h"

namespace rubello::assetgen {

// Pixels and mask of one picture as stored: blue-green-red rows and, for mask kinds,
// 0 (opaque) .. 255 (transparent) bytes. Fully transparent pixels take the key colour and no
// visible pixel keeps it, so a keyed hit test marks exactly what is outside the picture.
struct StoredPixels {
    std::vector<uint8_t> bgr;
    std::vector<uint8_t> mask;
};
StoredPixels StorePixels(const ClipImage& image);

// Encodes `clip` (JPEG frames enciphered under `key`); false with a reason in `error`.
bool EncodeClip(const ClipPlan& clip, const char* key, std::vector<uint8_t>& out, std::string& error);

}  // namespace rubello::assetgen
