// Turning the image records of a clip file into surfaces.
#include "graphics/clip_images.h"

#include <algorithm>
#include <cstring>

#include "graphics/jpeg_codec.h"
#include "graphics/pending_frames.h"

namespace rubello {

namespace {

void FillMask(OBitmapData& data, const std::vector<uint8_t>& src, int width, int height) {
    uint8_t* mask = data.CreateAlphaMask();
    if (!mask) return;
    std::memset(mask, 0, static_cast<size_t>(data.width) * data.height);
    const int w = std::min(width, data.width), h = std::min(height, data.height);
    if (w <= 0 || src.size() < static_cast<size_t>(width) * std::max(height, 0)) return;
    for (int y = 0; y < h; ++y)
        std::memcpy(mask + static_cast<size_t>(y) * data.width, src.data() + static_cast<size_t>(y) * width, w);
}

// Reads only the size of a JPEG: the target refuses the image once the size is known.
class SizeProbe : public JpegTarget {
public:
    bool Prepare(int w, int h) override {
        width = w;
        height = h;
        return false;
    }
    uint8_t* Row(int) override { return nullptr; }

    int width = -1;
    int height = -1;
};

bool HasSize(const std::vector<uint8_t>& jpeg, int width, int height) {
    SizeProbe probe;
    DecodeJpeg(jpeg.data(), jpeg.size(), probe);
    return probe.width == width && probe.height == height;
}

}  // namespace

std::unique_ptr<OBitmap> MakeImageSurface(const ClipImage& image, const std::shared_ptr<DibSection>& store,
                                          int index, std::string* error, const std::string* pendingSource) {
    auto surface = std::make_unique<OBitmap>();
    if (IsJpegKind(image.kind)) {
        // The decoder writes every pixel, or re-creates the surface at the JPEG's own size,
        // so the surface takes its place in the store without being filled first.
        surface->data->Place(image.width, image.height, store);
        surface->failed = !surface->data->store->HasPixels();
    } else {
        surface->Create(image.width, image.height, -1, store);
    }
    if (IsJpegKind(image.kind) && pendingSource && surface->data->HasPixels() &&
        HasSize(image.jpeg, image.width, image.height)) {
        surface->data->pendingJpeg = std::make_unique<std::vector<uint8_t>>(image.jpeg);
        AddPendingFrame(surface->data, *pendingSource, index);
    } else if (IsJpegKind(image.kind)) {
        std::string why;
        if (!surface->LoadJpegMemory(image.jpeg.data(), image.jpeg.size(), nullptr, &why)) {
            if (error)
                *error = "image " + std::to_string(index) + ": JPEG frame does not decode (" + why + ")";
            return nullptr;
        }
    } else if (surface->HasPixels() && image.pixels.size() >= static_cast<size_t>(image.width) * image.height * 3) {
        const size_t rowBytes = static_cast<size_t>(image.width) * 3;
        for (int y = 0; y < image.height; ++y)
            std::memcpy(surface->data->Row(y), image.pixels.data() + y * rowBytes, rowBytes);
    }
    if (HasMaskKind(image.kind)) FillMask(*surface->data, image.mask, image.width, image.height);
    return surface;
}

}  // namespace rubello
