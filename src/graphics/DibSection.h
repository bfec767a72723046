// A pixel store: 24-bit rows shared by the surfaces placed side by side in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace rubello {

// Bytes from a row's first pixel to pixel x (3 bytes a pixel), computed in the width of an
// offset so that no product of ints overflows on its way to a pointer.
constexpr std::ptrdiff_t PixelOffset(int x) { return static_cast<std::ptrdiff_t>(x) * 3; }

// Rows are kept top-down in our own memory, 3 bytes per pixel (blue, green, red), each row
// padded to a multiple of 4 bytes, with one spare row above the top row. Surfaces are placed
// left to right (`nextX` only grows); `users` counts the surfaces whose pixels live here.
// When the memory cannot be obtained (a size of zero, negative or beyond `MaxBytes`) `bits`
// is null and every surface placed here has no pixels.
class DibSection {
public:
    // Largest store we allocate: far beyond any picture of the game, small enough that a
    // damaged file naming an absurd size fails cleanly instead of exhausting memory.
    static constexpr int64_t MaxBytes = int64_t{256} << 20;

    DibSection(int width, int height);
    DibSection(const DibSection&) = delete;
    DibSection& operator=(const DibSection&) = delete;

    bool HasPixels() const { return bits != nullptr; }
    // First byte of row y (0 = top row), y in -1 .. height - 1 (-1 is the spare row).
    uint8_t* Row(int y) const { return bits + static_cast<int64_t>(y + 1) * stride; }

    int nextX = 0;
    int width = 0;
    int height = 0;
    int users = 0;
    int stride = 0;
    uint8_t* bits = nullptr;  // first byte of pixel memory (the spare row), null when none

private:
    struct FreeMemory {
        void operator()(uint8_t* p) const;
    };
    // Zeroed with calloc, so that large stores cost nothing until their pixels are used.
    std::unique_ptr<uint8_t, FreeMemory> memory;
};

}  // namespace rubello
