// When the audio device may rest: nothing can sound and the last sound's tail has gone out.
#pragma once

#include <atomic>

namespace rubello {

// The device rests once no voice and no music plays and the mixed output has stayed silent
// for `quietBlocks` whole blocks in a row, so the tail of the last sound has been handed to
// the device. A sound that starts wakes it. `AfterBlock` runs on the audio thread after each
// mixed block; `Wake` on the thread that has just started a sound.
class AudioRest {
public:
    explicit AudioRest(int quietBlocks) : quietBlocks(quietBlocks) {}

    // True once, when the device should pause now.
    bool AfterBlock(bool sounding, bool silentBlock);
    // True when the device was resting and must resume.
    bool Wake();
    bool Resting() const { return resting.load(); }

private:
    const int quietBlocks;
    std::atomic<int> quiet{0};
    std::atomic<bool> resting{false};
};

}  // namespace rubello
