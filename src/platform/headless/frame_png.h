// Saving a frame as a PNG file (screenshots of headless runs).
#pragma once

#include <string>

#include "platform/FrameBuffer.h"

namespace rubello {

// Writes the frame as 8-bit RGB PNG, replacing `path` atomically. False on any failure.
bool WriteFramePng(const FrameBuffer& frame, const std::string& path);

}  // namespace rubello
