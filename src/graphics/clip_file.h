// The clip file format: its records in memory, the reader that checks them and the encoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace rubello {

// File layout (integers 32-bit little-endian): the 12 characters "Plindrax clp", the image
// count N (at most 1000), the sequence count M, the shared store size (width << 16 | height,
// 0 for none) and a reserved word; then N images, each width, height, kind and its data; then
// M sequences, each a frame count and that many 28-byte frame records.
inline constexpr char ClipSignature[] = "Plindrax clp";
inline constexpr int ClipSignatureSize = 12;
inline constexpr int ClipMaxImages = 1000;

// Image kinds: 10 and 26 hold an enciphered JPEG, every other kind raw pixels; 4, 5, 6 and 26
// are followed by a transparency mask.
inline bool IsJpegKind(int kind) { return kind == 10 || kind == 26; }
inline bool HasMaskKind(int kind) { return kind == 4 || kind == 5 || kind == 6 || kind == 26; }

struct ClipImage {
    int width = 0;
    int height = 0;
    int kind = 0;
    std::vector<uint8_t> pixels;  // raw kinds: width x height x 3 bytes, blue-green-red, rows top-down
    std::vector<uint8_t> jpeg;    // JPEG kinds: the plain JPEG file
    std::vector<uint8_t> mask;    // mask kinds: width x height bytes, 0 opaque .. 255 transparent
};

// Colour key values of a frame record: 0..0xFFFFFF that colour; -1 or anything above
// 0xFFFFFF the colour of the image's top-left pixel; any other negative value no key.
struct ClipFrameRecord {
    int offsetX = 0;
    int offsetY = 0;
    int image = 0;
    int colourKey = -1;
    int command = 0;
    int param1 = 0;
    int param2 = 0;
};

using ClipSequence = std::vector<ClipFrameRecord>;

struct ClipFile {
    uint32_t storeSize = 0;  // width in the high 16 bits, height in the low 16 bits
    int32_t reserved = 0;
    std::vector<ClipImage> images;
    std::vector<ClipSequence> sequences;

    int StoreWidth() const { return static_cast<int>(storeSize >> 16); }
    int StoreHeight() const { return static_cast<int>(storeSize & 0xFFFF); }
};

// Reads a whole clip file, deciphering its JPEG frames with `key` (8 characters). False with
// a one-line reason in `error` for a bad signature, more than 1000 images, a negative image or
// sequence count, a short file, a size or length that does not fit the file, a JPEG frame
// whose deciphered length is zero or differs from its plain length, or a frame naming an
// image outside 0..N-1.
bool ParseClipFile(const uint8_t* bytes, size_t size, const char* key, ClipFile& out,
                   std::string& error);
bool ReadClipFile(const std::string& path, const char* key, ClipFile& out, std::string& error);

// Encodes a clip file, enciphering the JPEG frames with `key`. False with a reason in `error`
// when the description cannot be written as it stands: more than 1000 images, a negative size,
// a pixel or mask block of the wrong length, a JPEG kind without JPEG data, or a frame naming
// an image that does not exist.
bool EncodeClipFile(const ClipFile& clip, const char* key, std::vector<uint8_t>& out,
                    std::string& error);

}  // namespace rubello
