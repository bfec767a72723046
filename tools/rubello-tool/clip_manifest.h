// The manifest `rubello-tool clip build` makes a clip file from (format: docs/clip-manifest.md).
#pragma once

#include <string>

#include "graphics/ClipWriter.h"

namespace rubello::tool {

// Reads the manifest at `path` and adds its images (PNG files named relative to the
// manifest's folder) and sequences to `writer`. False with a one-line reason in `error`.
bool ReadClipManifest(const std::string& path, ClipWriter& writer, std::string& error);

}  // namespace rubello::tool
