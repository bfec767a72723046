// Turning the image records of a clip file into surfaces.
#pragma once

#include <memory>
#include <string>

#include "graphics/DibSection.h"
#include "graphics/OBitmap.h"
#include "graphics/clip_file.h"

namespace rubello {

// A surface of the record's size placed in `store` (or a private one), holding the image's
// pixels and, for mask kinds, its mask. A JPEG of another size than the record is decoded
// into a private surface of its own size; its mask takes the file's bytes where they overlap
// and is opaque elsewhere. Null, with a reason in `error`, when a JPEG does not decode.
// With a `pendingSource` (the clip file's name), a JPEG of the record's size is left pending
// (pending_frames.h) instead of decoded.
std::unique_ptr<OBitmap> MakeImageSurface(const ClipImage& image, const std::shared_ptr<DibSection>& store,
                                          int index, std::string* error = nullptr,
                                          const std::string* pendingSource = nullptr);

}  // namespace rubello
