// Keeps the mixed output under full scale where several loud sounds meet.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace rubello {

// The mixer sums every voice at 1 / `Headroom` of its level, where a sum of loud sounds still
// fits the samples; the limiter, run on each mixed block, brings the block back to its level,
// multiplied by `Headroom`. Where the product would pass full scale the gain drops for the
// block, reaching its lower value before the loudest sample, and then recovers over about a
// tenth of a second. Music and sounds alone come out exactly at their level.
class MixLimiter {
public:
    static constexpr int Headroom = 2;

    MixLimiter(int sampleRate, int channels);
    // Scales `frames` frames of interleaved 16-bit samples in place.
    void Apply(int16_t* samples, int frames);
    double Gain() const { return gain; }
    // The highest output level (0..32767) of the last `PeakBlocks` blocks: how loud the mix is
    // now. Safe to read on any thread while another applies the limiter.
    int RecentPeak() const { return recentPeak.load(std::memory_order_relaxed); }

    static constexpr int PeakBlocks = 8;

private:
    void KeepPeak(int blockPeak);

    int channels;
    double releasePerFrame;  // the share of the way back to `Headroom` made in one frame
    double gain = Headroom;
    std::array<int, PeakBlocks> blockPeaks{};
    int nextBlock = 0;
    std::atomic<int> recentPeak{0};
};

}  // namespace rubello
