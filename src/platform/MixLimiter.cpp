#include "platform/MixLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace rubello {

namespace {

constexpr double FullScale = 32767.0;
// The loudest the output gets: a little under full scale, so that no sample is pinned there.
constexpr double Ceiling = 32000.0;
// Time constant of the gain's return after a loud passage.
constexpr double ReleaseSeconds = 0.1;

int16_t Scaled(int16_t sample, double gain) {
    const double value = std::round(sample * gain);
    return static_cast<int16_t>(std::clamp(value, -FullScale - 1, FullScale));
}

}  // namespace

MixLimiter::MixLimiter(int sampleRate, int channelCount)
    : channels(std::max(1, channelCount)),
      releasePerFrame(1.0 - std::exp(-1.0 / (ReleaseSeconds * std::max(1, sampleRate)))) {}

void MixLimiter::Apply(int16_t* samples, int frames) {
    if (frames <= 0) return;
    const int count = frames * channels;
    int peak = 0;
    int firstOver = frames;  // the first frame that the present gain would carry past full scale
    for (int i = 0; i < count; ++i) {
        const int level = std::abs(static_cast<int>(samples[i]));
        peak = std::max(peak, level);
        if (firstOver == frames && level * gain > Ceiling) firstOver = i / channels;
    }
    const double allowed = peak > 0 ? std::min<double>(Headroom, Ceiling / peak) : Headroom;
    const double start = gain;
    double end = Headroom - (Headroom - start) * std::pow(1.0 - releasePerFrame, frames);
    int rampFrames = frames;
    if (allowed < end) {
        // Falling: every frame before the first loud one stays under the ceiling at the present
        // gain, so the fall may take until then.
        end = allowed;
        rampFrames = firstOver;
    }
    int outputPeak = 0;
    for (int frame = 0; frame < frames; ++frame) {
        const double g = frame >= rampFrames ? end : start + (end - start) * frame / rampFrames;
        int16_t* at = samples + static_cast<std::ptrdiff_t>(frame) * channels;
        for (int c = 0; c < channels; ++c) {
            at[c] = Scaled(at[c], g);
            outputPeak = std::max(outputPeak, std::abs(static_cast<int>(at[c])));
        }
    }
    gain = end;
    KeepPeak(outputPeak);
}

void MixLimiter::KeepPeak(int blockPeak) {
    blockPeaks[static_cast<size_t>(nextBlock)] = blockPeak;
    nextBlock = (nextBlock + 1) % PeakBlocks;
    recentPeak.store(*std::max_element(blockPeaks.begin(), blockPeaks.end()), std::memory_order_relaxed);
}

}  // namespace rubello
