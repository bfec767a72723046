// Builds clip files: images of every kind, JPEG frames enciphered, sequences of frame records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/clip_file.h"

namespace rubello {

class OBitmap;

// Collects images and sequences and writes them as one clip file. By default the header asks
// for a shared store wide enough for all images side by side (sum of widths x largest
// height), or none when that does not fit 16 bits each.
class ClipWriter {
public:
    // `key`: the clip-frame key (8 characters) the JPEG frames are enciphered with.
    explicit ClipWriter(std::string key);
    ClipWriter();  // the game's clip-frame key

    // Adds an image from width x height blue-green-red pixels, rows `stride` bytes apart, and
    // for mask kinds a mask of width x height bytes (0 opaque .. 255 transparent; null: all
    // opaque). JPEG kinds are compressed at `jpegQuality`. Returns the image index, or -1 when
    // the pixels are missing or the JPEG cannot be made.
    int AddImage(int kind, int width, int height, const uint8_t* pixels, int stride,
                 const uint8_t* mask = nullptr, int jpegQuality = 90);
    // The same from a surface; its alphaMask, if any, is the mask.
    int AddImage(int kind, const OBitmap& surface, int jpegQuality = 90);
    // Adds a ready-made JPEG file as an image of a JPEG kind (10, or 26 with `mask`).
    int AddJpegImage(int kind, int width, int height, std::vector<uint8_t> jpeg,
                     std::vector<uint8_t> mask = {});
    // Appends a sequence of frames; a file without sequences shows every image in turn.
    void AddSequence(ClipSequence frames);
    // Shared store on (the default) or off.
    void SetSharedStore(bool on);

    const ClipFile& File() const { return file; }
    bool Encode(std::vector<uint8_t>& out, std::string& error) const;
    // Writes the file atomically; false (old file intact) on any failure.
    bool Write(const std::string& path, std::string& error) const;

private:
    uint32_t StoreSize() const;

    std::string key;
    ClipFile file;
    bool sharedStore = true;
};

}  // namespace rubello
