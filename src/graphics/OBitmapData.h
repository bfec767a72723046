// The pixel data of a surface: its place in a store and its optional transparency mask.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/DibSection.h"

namespace rubello {

// Shared by every OBitmap view of the same pixels (through std::shared_ptr; the number of
// additional views is OBitmap::ShareCount()). Destroying the last view destroys the data,
// which gives up its place in the store (users - 1); the store itself goes with its last user.
class OBitmapData {
public:
    OBitmapData() = default;
    ~OBitmapData();
    OBitmapData(const OBitmapData&) = delete;
    OBitmapData& operator=(const OBitmapData&) = delete;

    // Places width x height pixels at the store's next free column. A surface that does not
    // fit the store beside the ones already there gets a private store of its own instead.
    void Place(int newWidth, int newHeight, std::shared_ptr<DibSection> target);

    bool HasPixels() const { return store && store->HasPixels() && width > 0 && height > 0; }
    uint8_t* Row(int y) const { return store->Row(storeY + y) + PixelOffset(storeX); }
    // Mask byte at (x, y): 0 opaque .. 255 transparent; outside the surface (or without a
    // mask) 255.
    int MaskAt(int x, int y) const;
    // Attaches a mask of width x height bytes, every byte 255 (fully transparent); null (and
    // no mask) for data without pixels.
    uint8_t* CreateAlphaMask();

    // Decodes the JPEG frame left pending, if any, into the pixels (its size must be this
    // data's). False when it does not decode; `jpegFailed` then stays set.
    bool DecodePendingJpeg(std::string* error = nullptr);
    // Decodes the pending frame, if any, without keeping its pixels: it stays pending, so that
    // its memory is used only once it is shown. False (and `jpegFailed` set, the frame no
    // longer pending) when it does not decode.
    bool CheckPendingJpeg(std::string* error = nullptr);

    std::unique_ptr<uint8_t[]> alphaMask;  // width x height bytes, rows top-down, or null
    // A JPEG frame whose pixels are decoded when first asked for (see pending_frames.h).
    std::unique_ptr<std::vector<uint8_t>> pendingJpeg;
    bool jpegFailed = false;
    int width = 0;
    int height = 0;
    int storeX = 0;
    int storeY = 0;
    std::shared_ptr<DibSection> store;
};

}  // namespace rubello
