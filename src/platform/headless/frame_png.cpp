// Saving a frame as a PNG file (screenshots of headless runs).
#include "platform/headless/frame_png.h"

#include <png.h>

#include <cstdlib>
#include <vector>

#include "common/file_io.h"

namespace rubello {

namespace {

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

bool Encode(const FrameBuffer& frame, std::vector<uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Rows are converted up front so no C++ object lives across libpng's error jump.
    std::vector<std::vector<uint8_t>> rows(frame.Height(), std::vector<uint8_t>(frame.Width() * 3));
    for (int y = 0; y < frame.Height(); ++y) {
        const uint8_t* src = frame.Data() + static_cast<size_t>(y) * frame.Stride();
        for (int x = 0; x < frame.Width(); ++x) {
            rows[y][x * 3 + 0] = src[x * 3 + 2];
            rows[y][x * 3 + 1] = src[x * 3 + 1];
            rows[y][x * 3 + 2] = src[x * 3 + 0];
        }
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendBytes, nullptr);
    png_set_IHDR(png, info, frame.Width(), frame.Height(), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool WriteFramePng(const FrameBuffer& frame, const std::string& path) {
    if (frame.Width() <= 0 || frame.Height() <= 0) return false;
    std::vector<uint8_t> bytes;
    if (!Encode(frame, bytes)) return false;
    return WriteFileAtomically(path, bytes.data(), bytes.size());
}

}  // namespace rubello
