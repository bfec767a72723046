// A 24-bit surface: a view onto pixel data in a store, with the game's compositing rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Rect.h"
#include "graphics/DibSection.h"
#include "graphics/OBitmapData.h"

namespace rubello {

// Colours are 0xRRGGBB ints; pixels are 3 bytes (blue, green, red). A view owns a reference
// to its data; several views may share one data (ShareFrom), and the data of many surfaces
// may live side by side in one store (Create with a store). A surface without pixels (never
// created, or its store could not be obtained) ignores every drawing operation.
class OBitmap {
public:
    OBitmap();
    // Create (width, height, -1, store); `failed` tells whether it worked.
    OBitmap(int width, int height, std::shared_ptr<DibSection> store = nullptr);
    // ShareFrom (source).
    explicit OBitmap(const OBitmap* source);
    virtual ~OBitmap() = default;
    OBitmap(const OBitmap&) = delete;
    OBitmap& operator=(const OBitmap&) = delete;

    // New pixel data of the given size in `store` (or a private store of exactly that size).
    // `fill` replaces `fillColour` unless -1; the whole surface is then filled with it.
    // False (and `failed` set) when the store has no pixel memory.
    bool Create(int width, int height, int fill = -1, std::shared_ptr<DibSection> store = nullptr);
    // Fills `rect` (clipped to the surface), or the whole surface, with `fillColour`.
    void Fill(std::optional<Rect> rect = std::nullopt);
    // -1 takes the colour of the top-left pixel.
    void SetColourKey(int colour);

    // Composites `source` with its top-left pixel at (x, y): by its mask and level when it has
    // a mask, else by its level (0 copy, 1..255 blend, above 255 silhouette in this surface's
    // fillColour) skipping pixels of its colour key.
    void Draw(const OBitmap* source, int x, int y, std::optional<Rect> sourceRect = std::nullopt);
    // Composites a source with a mask at a fractional position (bilinear weights, 8-bit).
    void DrawSubpixel(const OBitmap* source, double x, double y,
                      std::optional<Rect> sourceRect = std::nullopt);

    // Text in `currentFont` (Windows-1252 bytes), top-left at (x, y), on an opaque cell of the
    // font's background colour.
    void DrawText(std::string_view text, int x, int y);
    // Extent of the text in `currentFont`; false without pixels or without a usable font.
    bool MeasureText(std::string_view text, int& w, int& h);
    // Rectangle from (x, y) to (x + w, y + h), outlined with `currentPen`, filled with
    // `currentBrush`.
    void DrawRectangle(int x, int y, int w, int h);

    // Drops its own data and shares the source's; copies level, colourKey and offsets.
    bool ShareFrom(const OBitmap* source);

    // Decode a JPEG into the surface, re-creating it (in `store`) when the sizes differ; on
    // failure `error`, when given, receives the decoder's message.
    bool LoadJpegFile(const std::string& path, std::shared_ptr<DibSection> store = nullptr);
    bool LoadJpegMemory(const uint8_t* bytes, size_t size, std::shared_ptr<DibSection> store = nullptr,
                        std::string* error = nullptr);

    // Address of pixel (0, 0), rows `Stride()` bytes apart going down; null without pixels.
    uint8_t* PixelAddress() const;
    int Stride() const { return data->store ? data->store->stride : 0; }
    int Width() const { return data->width; }
    int Height() const { return data->height; }
    // A frame left pending is decoded here, so every use of the pixels finds them.
    bool HasPixels() const {
        if (data->pendingJpeg) data->DecodePendingJpeg();
        return data->HasPixels();
    }
    // Number of other views sharing this surface's data.
    int ShareCount() const { return static_cast<int>(data.use_count()) - 1; }

    // 0xRRGGBB of pixel (x, y), or -1 outside the surface or without pixels.
    int GetPixel(int x, int y) const;
    // Sets pixel (x, y); ignored outside the surface.
    void SetPixel(int x, int y, int colour);

    // What a scene reads of a clip's frame on every tick comes first: placement, size (through
    // `data`) and the frame command.
    int offsetX = 0;
    int offsetY = 0;
    std::shared_ptr<OBitmapData> data;  // never null
    int command = 0;  // frame command of a clip, with its parameters
    int param1 = 0;
    int param2 = 0;
    int level = 0;  // 0 opaque, 1..255 uniform blend, above 255 silhouette
    int colourKey = -1;  // 0xRRGGBB never drawn (surfaces without mask); other values: none
    int fillColour = 0xFFFFFF;
    bool failed = false;
};

}  // namespace rubello
