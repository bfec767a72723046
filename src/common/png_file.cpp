// PNG files through libpng's simplified interface, encoded in memory and written atomically.
#include "common/png_file.h"

#include <png.h>

#include <cstring>

#include "common/file_io.h"
#include "common/file_limits.h"

namespace rubello {

namespace {

// Pictures larger than this are refused rather than decoded.
constexpr int64_t MaxPixels = int64_t{1} << 26;

// Encodes packed rows in `format` and replaces the file with the result.
bool EncodeAndWrite(const std::string& path, int width, int height, uint32_t format, const uint8_t* rows,
                    std::string& error) {
    png_image png;
    // libpng's simplified interface needs the structure zeroed, its opaque pointer above all,
    // before the version is set.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format;
    png_alloc_size_t size = 0;
    // The first pass only measures: a row stride of 0 means packed rows of width × channels bytes,
    // and `size` receives the bytes the encoding needs.
    if (!png_image_write_get_memory_size(png, size, 0, rows, 0, nullptr)) {
        error = path + ": cannot encode the PNG (" + png.message + ")";
        return false;
    }
    std::vector<uint8_t> out(size);
    // The second pass fills the buffer sized by the first and sets `size` to the bytes actually
    // written.
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, rows, 0, nullptr)) {
        error = path + ": cannot encode the PNG (" + png.message + ")";
        return false;
    }
    // No `why` is passed, so the message carries no system reason.
    if (!WriteFileAtomically(path, out.data(), size)) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace

bool ReadPng(const std::string& path, PngImage& image, std::string& error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!ReadWholeFile(path, bytes, MaxClipFileSize, &why)) {
        error = path + ": cannot read the file (" + why + ")";
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    // Only the header is parsed here; the pixels are decoded by png_image_finish_read below.
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
        error = path + ": not a PNG file (" + png.message + ")";
        return false;
    }
    // The product is taken in 64 bits so that it cannot overflow 32; the limit is 2^26 pixels, so
    // 8192 × 8192 passes exactly. The header was read, so libpng's state must be freed on refusal.
    if (int64_t{png.width} * png.height > MaxPixels) {
        png_image_free(&png);
        error = path + ": picture too large";
        return false;
    }
    // Setting the format after the header asks libpng to convert any source to 8-bit
    // blue-green-red-alpha.
    png.format = PNG_FORMAT_BGRA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    // PNG_IMAGE_SIZE here is width × height × 4 bytes, matching the packed rows (stride 0)
    // requested below.
    image.bgra.assign(PNG_IMAGE_SIZE(png), 0);
    // A null background keeps the alpha channel. On failure `image` already holds the new size and
    // a zeroed buffer.
    if (!png_image_finish_read(&png, nullptr, image.bgra.data(), 0, nullptr)) {
        error = path + ": damaged PNG file (" + png.message + ")";
        png_image_free(&png);
        return false;
    }
    return true;
}

bool WritePng(const std::string& path, int width, int height, const uint8_t* bgr, int stride,
              const uint8_t* alpha, std::string& error) {
    const int channels = alpha ? 4 : 3;
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * channels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Source rows are `stride` bytes apart at 3 bytes a pixel, while the alpha plane is
            // packed at `width` bytes a row.
            const uint8_t* s = bgr + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3;
            uint8_t* d = &rows[(static_cast<size_t>(y) * width + x) * channels];
            // Red and blue trade places for libpng's red-first order: source bytes (10, 20, 30)
            // become (30, 20, 10).
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            if (alpha) d[3] = alpha[static_cast<size_t>(y) * width + x];
        }
    }
    return EncodeAndWrite(path, width, height, alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, rows.data(), error);
}

bool WritePngRgba(const std::string& path, int width, int height, const uint8_t* rgba, std::string& error) {
    // The caller's rows go to libpng as they are, so they must already be packed.
    return EncodeAndWrite(path, width, height, PNG_FORMAT_RGBA, rgba, error);
}

}  // namespace rubello
