// The list of JPEG frames left pending and its check.
#include "graphics/pending_frames.h"

#include <cstdio>
#include <deque>

namespace rubello {

namespace {

struct PendingFrame {
    // A frame whose clip is gone needs no check.
    std::weak_ptr<OBitmapData> data;
    // The clip file's name, used in the stderr line and passed to the failure handler.
    std::string source;
    int index = 0;
};

bool deferring = false;
// First in, first out; positions in it are what PendingFrameCount gives and
// ForgetPendingFramesFrom takes.
std::deque<PendingFrame> frames;
PendingFrameFailure onFailure = nullptr;

}  // namespace

void DeferFrameDecoding(bool defer) { deferring = defer; }

bool FrameDecodingDeferred() { return deferring; }

void AddPendingFrame(const std::shared_ptr<OBitmapData>& data, const std::string& source, int index) {
    frames.push_back({data, source, index});
}

size_t PendingFrameCount() { return frames.size(); }

void ForgetPendingFramesFrom(size_t first) {
    // A position at or past the end removes nothing.
    if (first < frames.size()) frames.erase(frames.begin() + static_cast<long>(first), frames.end());
}

void SetPendingFrameFailure(PendingFrameFailure handler) { onFailure = handler; }

bool CheckPendingFrames(size_t count) {
    for (; count > 0 && !frames.empty(); --count) {
        // Taken off the list before the check, so a failing frame is not met again by the next
        // call.
        const PendingFrame frame = std::move(frames.front());
        frames.pop_front();
        const std::shared_ptr<OBitmapData> data = frame.data.lock();
        std::string why = "failed when first shown";
        // A frame whose surface is gone, or one that decodes, lets the loop go on.
        if (!data || data->CheckPendingJpeg(&why)) continue;
        (void)std::fprintf(stderr, "Rubello: clip %s does not load: image %d: JPEG frame does not decode (%s)\n",
                     frame.source.c_str(), frame.index, why.c_str());
        if (onFailure) onFailure(frame.source);
        // Stops at the first failure; frames after it stay listed for a later call.
        return false;
    }
    return true;
}

bool CheckAllPendingFrames() { return CheckPendingFrames(frames.size()); }

}  // namespace rubello
