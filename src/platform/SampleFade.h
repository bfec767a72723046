// A short linear fade to silence of a voice that is cut off while it still sounds.
#pragma once

#include <atomic>
#include <cstdint>

namespace rubello {

// Started on the thread that cuts the voice; applied on the audio thread to each block of the
// voice as it is mixed, so the fade runs on from wherever the voice was, block after block.
// Once it has run out the voice stays silent.
class SampleFade {
public:
    // Fades over `frames` frames from the next block on; 0 silences at once.
    void Start(int frames);
    // Scales `frames` frames of `channels` interleaved samples in place.
    void Apply(int16_t* samples, int frames, int channels);
    // The fade has run out: the voice is silent and may be reused without a click.
    bool Finished() const { return remaining.load() == 0; }

private:
    std::atomic<int> length{0};
    std::atomic<int> remaining{0};
};

}  // namespace rubello
