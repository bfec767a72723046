// The pixel data of a surface: its place in a store and its optional transparency mask.
#include "graphics/OBitmapData.h"

#include <cstring>
#include <new>

#include "graphics/jpeg_codec.h"

namespace rubello {

OBitmapData::~OBitmapData() {
    if (store) store->users--;
}

void OBitmapData::Place(int newWidth, int newHeight, std::shared_ptr<DibSection> target) {
    width = newWidth;
    height = newHeight;
    const bool fits = target && newWidth >= 0 && newHeight <= target->height &&
                      int64_t{target->nextX} + newWidth <= target->width;
    store = fits ? std::move(target) : std::make_shared<DibSection>(newWidth, newHeight);
    storeX = store->nextX;
    storeY = 0;
    store->nextX += newWidth > 0 ? newWidth : 0;
    store->users++;
}

namespace {

// Decodes into the data's own pixels; a JPEG of another size is refused.
class DataTarget : public JpegTarget {
public:
    explicit DataTarget(OBitmapData& data) : data(data) {}
    bool Prepare(int w, int h) override { return w == data.width && h == data.height && data.HasPixels(); }
    uint8_t* Row(int y) override { return data.Row(y); }

private:
    OBitmapData& data;
};

}  // namespace

namespace {

// Takes every row into one buffer, for a decode whose pixels are not kept.
class ScratchTarget : public JpegTarget {
public:
    ScratchTarget(int width, int height) : width(width), height(height) {}
    bool Prepare(int w, int h) override {
        if (w != width || h != height) return false;
        row.resize(static_cast<size_t>(w) * 3);
        return true;
    }
    uint8_t* Row(int) override { return row.data(); }

private:
    int width, height;
    std::vector<uint8_t> row;
};

}  // namespace

bool OBitmapData::CheckPendingJpeg(std::string* error) {
    if (!pendingJpeg) return !jpegFailed;
    ScratchTarget target(width, height);
    if (DecodeJpeg(pendingJpeg->data(), pendingJpeg->size(), target, error)) return true;
    pendingJpeg.reset();
    jpegFailed = true;
    return false;
}

bool OBitmapData::DecodePendingJpeg(std::string* error) {
    if (!pendingJpeg) return !jpegFailed;
    // Taken first, so that nothing asked during the decode starts it again.
    const std::unique_ptr<std::vector<uint8_t>> bytes = std::move(pendingJpeg);
    DataTarget target(*this);
    if (!DecodeJpeg(bytes->data(), bytes->size(), target, error)) jpegFailed = true;
    return !jpegFailed;
}

int OBitmapData::MaskAt(int x, int y) const {
    if (!alphaMask || x < 0 || y < 0 || x >= width || y >= height) return 255;
    return alphaMask[static_cast<size_t>(y) * width + x];
}

uint8_t* OBitmapData::CreateAlphaMask() {
    alphaMask.reset();
    if (!HasPixels()) return nullptr;
    const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
    alphaMask.reset(new (std::nothrow) uint8_t[size]);
    if (alphaMask) std::memset(alphaMask.get(), 255, size);
    return alphaMask.get();
}

}  // namespace rubello
