// JPEG loading into a surface.
#include <vector>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "graphics/OBitmap.h"
#include "graphics/jpeg_codec.h"

namespace rubello {

namespace {

// Decodes into the surface in place when the sizes agree, else re-creates it in `store`.
class SurfaceTarget : public JpegTarget {
public:
    // Holds a reference to `surface`, so the surface must outlive the target, which lasts only for
    // one decode.
    SurfaceTarget(OBitmap& surface, std::shared_ptr<DibSection> store)
        : surface(surface), store(std::move(store)) {}

    // The surface is re-created only when the decoded size differs from it or it has no pixels. A
    // failed Create makes Prepare return false to the decoder.
    bool Prepare(int width, int height) override {
        if (width != surface.Width() || height != surface.Height() || !surface.HasPixels()) {
            if (!surface.Create(width, height, -1, store)) return false;
        }
        return true;
    }
    // Rows are valid only after a successful Prepare, because Create may have replaced the pixel
    // data.
    uint8_t* Row(int y) override { return surface.data->Row(y); }

private:
    OBitmap& surface;
    std::shared_ptr<DibSection> store;
};

}  // namespace

bool OBitmap::LoadJpegMemory(const uint8_t* bytes, size_t size, std::shared_ptr<DibSection> store,
                             std::string* error) {
    SurfaceTarget target(*this, std::move(store));
    return DecodeJpeg(bytes, size, target, error);
}

bool OBitmap::LoadJpegFile(const std::string& path, std::shared_ptr<DibSection> store) {
    std::vector<uint8_t> bytes;
    // An unreadable file, or one larger than MaxPictureFileSize, fails with no error text, since
    // this overload has no error output.
    if (!ReadWholeFile(path, bytes, MaxPictureFileSize)) return false;
    return LoadJpegMemory(bytes.data(), bytes.size(), std::move(store));
}

}  // namespace rubello
