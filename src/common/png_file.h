// PNG files: read as 8-bit blue-green-red-alpha, written from the game's pixel rows or RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;  // width x height x 4 bytes, rows top-down
};

// Reads any PNG; false with a reason in `error`.
bool ReadPng(const std::string& path, PngImage& image, std::string& error);

// Writes width x height pixels given as blue-green-red rows (`stride` bytes apart), with an
// alpha channel when `alpha` is not null (width x height bytes). Replaces the file atomically.
bool WritePng(const std::string& path, int width, int height, const uint8_t* bgr, int stride,
              const uint8_t* alpha, std::string& error);

// Writes width x height pixels of 4 bytes each, red-green-blue-alpha, rows top-down and packed.
// Replaces the file atomically.
bool WritePngRgba(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error);

}  // namespace rubello
