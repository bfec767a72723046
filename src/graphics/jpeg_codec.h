// JPEG decoding into and encoding from 24-bit blue-green-red rows, through libjpeg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

// Where decoded rows go. `Prepare` is called once the image size is known; it returns false
// to refuse it. `Row` then gives the memory of each row, top first (width x 3 bytes).
class JpegTarget {
public:
    virtual ~JpegTarget() = default;
    virtual bool Prepare(int width, int height) = 0;
    virtual uint8_t* Row(int y) = 0;
};

// Decodes a JPEG held in memory; data that ends early is completed with an end-of-image
// marker. On any error returns false with the decoder's message in `error` (if given); rows
// written before the error stay written.
bool DecodeJpeg(const uint8_t* bytes, size_t size, JpegTarget& target, std::string* error = nullptr);

// Encodes width x height pixels (rows `stride` bytes apart, blue-green-red) as a baseline
// JPEG of the given quality (1..100). The same input always gives the same bytes.
bool EncodeJpeg(const uint8_t* pixels, int width, int height, int stride, int quality,
                std::vector<uint8_t>& out);

}  // namespace rubello
