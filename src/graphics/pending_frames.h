// JPEG frames of clip files left undecoded at load, to be decoded when first used or checked
// a few at a time later, so that a program can show its first picture before it has decoded
// every frame it may ever show.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "graphics/OBitmapData.h"

namespace rubello {

// While on, clip files loaded leave each JPEG frame of the record's size pending (its pixels
// decode when first asked for) and list it for the check. Frames keyed on their own top-left
// pixel are decoded at once. Window thread only.
void DeferFrameDecoding(bool defer);
bool FrameDecodingDeferred();

// Lists a pending frame (image `index` of the clip file `source`) for the check.
void AddPendingFrame(const std::shared_ptr<OBitmapData>& data, const std::string& source, int index);
// The number of frames listed (checked or not); the list only shrinks through the checks
// and `ForgetPendingFramesFrom`.
size_t PendingFrameCount();
// Drops the frames listed from position `first` on (a clip whose load failed).
void ForgetPendingFramesFrom(size_t first);

// What happens when a listed frame does not decode: the clip file is named. Without a
// handler the frame is dropped from the list silently. The handler may end the process.
using PendingFrameFailure = void (*)(const std::string& source);
void SetPendingFrameFailure(PendingFrameFailure handler);

// Decodes the next `count` listed frames (or finds them decoded), keeping the pixels of none:
// a frame stays pending until it is shown. False when one of them did not decode: the clip file and the reason go to stderr on one line, as for a clip that does not
// load, and the failure handler is called.
bool CheckPendingFrames(size_t count);
// Checks every listed frame.
bool CheckAllPendingFrames();

}  // namespace rubello
