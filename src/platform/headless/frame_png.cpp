// Saving a frame as a PNG file (screenshots of headless runs).
#include "platform/headless/frame_png.h"

#include "common/png_file.h"

namespace rubello {

bool WriteFramePng(const FrameBuffer& frame, const std::string& path) {
    if (frame.Width() <= 0 || frame.Height() <= 0) return false;
    std::string error;
    return WritePng(path, frame.Width(), frame.Height(), frame.Data(), frame.Stride(), nullptr, error);
}

}  // namespace rubello
