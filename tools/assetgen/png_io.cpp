// Pictures of the generator written as PNG files.
#include "assetgen/png_io.h"

#include "common/png_file.h"

namespace rubello::assetgen {

static_assert(sizeof(Rgba) == 4, "pixels are written as packed RGBA rows");

bool WritePng(const std::string& path, const Image& image) {
    if (image.Empty()) return false;
    std::string error;
    return WritePngRgba(path, image.Width(), image.Height(), reinterpret_cast<const uint8_t*>(&image.At(0, 0)),
                        error);
}

}  // namespace rubello::assetgen
