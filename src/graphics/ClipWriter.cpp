// Builds clip files: images of every kind, JPEG frames enciphered, sequences of frame records.
#include "graphics/ClipWriter.h"

#include <algorithm>
#include <cstring>

#include "common/file_io.h"
#include "common/settings_defaults.h"
#include "graphics/OBitmap.h"
#include "graphics/jpeg_codec.h"

namespace rubello {

ClipWriter::ClipWriter(std::string key) : key(std::move(key)) {}

// Uses the default frame key from the settings defaults.
ClipWriter::ClipWriter() : ClipWriter(defaults::ClipFrameKey) {}

int ClipWriter::AddImage(int kind, int width, int height, const uint8_t* pixels, int stride,
                         const uint8_t* mask, int jpegQuality) {
    // `stride` is in bytes and must hold a row of 3-byte pixels: width 100 needs a stride of 300
    // or more.
    if (!pixels || width <= 0 || height <= 0 || stride < width * 3) return -1;
    ClipImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    // JPEG kinds keep only the encoded bytes. Other kinds copy row by row, dropping any padding
    // past width*3.
    if (IsJpegKind(kind)) {
        if (!EncodeJpeg(pixels, width, height, stride, jpegQuality, image.jpeg)) return -1;
    } else {
        image.pixels.resize(static_cast<size_t>(width) * height * 3);
        for (int y = 0; y < height; ++y) {
            std::memcpy(image.pixels.data() + static_cast<size_t>(y) * width * 3,
                        pixels + static_cast<size_t>(y) * stride, static_cast<size_t>(width) * 3);
        }
    }
    if (HasMaskKind(kind)) {
        const size_t area = static_cast<size_t>(width) * height;
        // A masked kind always gets width*height mask bytes, filled with zeros when no mask is
        // given.
        image.mask = mask ? std::vector<uint8_t>(mask, mask + area) : std::vector<uint8_t>(area, 0);
    }
    file.images.push_back(std::move(image));
    // Recomputed after each image, because the store size depends on every image's dimensions.
    file.storeSize = StoreSize();
    return static_cast<int>(file.images.size()) - 1;
}

int ClipWriter::AddImage(int kind, const OBitmap& surface, int jpegQuality) {
    return AddImage(kind, surface.Width(), surface.Height(), surface.PixelAddress(), surface.Stride(),
                    surface.data->alphaMask.get(), jpegQuality);
}

int ClipWriter::AddJpegImage(int kind, int width, int height, std::vector<uint8_t> jpeg,
                             std::vector<uint8_t> mask) {
    if (!IsJpegKind(kind) || jpeg.empty()) return -1;
    ClipImage image;
    image.width = width;
    image.height = height;
    image.kind = kind;
    image.jpeg = std::move(jpeg);
    if (HasMaskKind(kind)) {
        // Negative dimensions count as 0 for the default mask. A given mask is kept as it is,
        // whatever its length.
        const size_t area = static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0));
        image.mask = mask.empty() ? std::vector<uint8_t>(area, 0) : std::move(mask);
    }
    file.images.push_back(std::move(image));
    file.storeSize = StoreSize();
    return static_cast<int>(file.images.size()) - 1;
}

void ClipWriter::SetSharedStore(bool on) {
    sharedStore = on;
    file.storeSize = StoreSize();
}

void ClipWriter::AddSequence(ClipSequence frames) { file.sequences.push_back(std::move(frames)); }

// The shared store lays the images side by side: the width is the sum and the height the tallest.
// Images of 40x30 and 60x50 give (100 << 16) | 50. Returns 0 when the shared store is off, or when
// either side is 0 or does not fit in 16 bits.
uint32_t ClipWriter::StoreSize() const {
    if (!sharedStore) return 0;
    int64_t width = 0, height = 0;
    for (const ClipImage& image : file.images) {
        width += image.width;
        height = std::max<int64_t>(height, image.height);
    }
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return 0;
    return static_cast<uint32_t>(width << 16 | height);
}

bool ClipWriter::Encode(std::vector<uint8_t>& out, std::string& error) const {
    return EncodeClipFile(file, key.c_str(), out, error);
}

bool ClipWriter::Write(const std::string& path, std::string& error) const {
    std::vector<uint8_t> bytes;
    // When encoding fails, `error` keeps whatever EncodeClipFile set.
    if (!Encode(bytes, error)) return false;
    if (!WriteFileAtomically(path, bytes.data(), bytes.size())) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace rubello
