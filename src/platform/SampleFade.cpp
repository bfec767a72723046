// A short linear fade to silence of a voice that is cut off while it still sounds.
#include "platform/SampleFade.h"

#include <cmath>

namespace rubello {

void SampleFade::Start(int frames) {
    length = frames > 0 ? frames : 0;
    remaining = length.load();
}

void SampleFade::Apply(int16_t* samples, int frames, int channels) {
    const int total = length.load();
    int left = remaining.load();
    for (int frame = 0; frame < frames; ++frame) {
        // The gain steps down once per frame and reaches zero on the fade's last frame.
        const float gain = total > 0 && left > 0 ? float(left - 1) / float(total) : 0.0f;
        for (int c = 0; c < channels; ++c) {
            int16_t& sample = samples[frame * channels + c];
            sample = static_cast<int16_t>(std::lround(sample * gain));
        }
        if (left > 0) --left;
    }
    remaining = left;
}

}  // namespace rubello
