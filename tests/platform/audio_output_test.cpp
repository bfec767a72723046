// The audio output's rules that keep it clean and quiet where it should be: a voice cut off
// while it sounds fades out instead of stopping mid-wave, the device rests only once nothing
// can sound and the last tail has gone out, and loud sounds that meet are held under full
// scale instead of clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/AudioIdle.h"
#include "platform/AudioRest.h"
#include "platform/MixLimiter.h"
#include "platform/SampleFade.h"

namespace rubello {
namespace {

// A loud stereo square wave: the worst case for a cut, every sample at ±20000.
std::vector<int16_t> Loud(int frames) {
    std::vector<int16_t> samples(size_t(frames) * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 2) % 2 ? 20000 : -20000;
    return samples;
}

TEST(SampleFade, FadesToSilenceInEvenStepsAcrossBlocksOfAnySize) {
    for (int block : {1, 7, 64, 1024}) {
        SampleFade fade;
        fade.Start(176);
        std::vector<int16_t> out;
        for (int mixed = 0; mixed < 600; mixed += block) {
            std::vector<int16_t> samples = Loud(block);
            fade.Apply(samples.data(), block, 2);
            out.insert(out.end(), samples.begin(), samples.end());
        }
        // The magnitude falls by one step a frame (20000 / 176, rounded) and never rises.
        for (size_t f = 1; f < out.size() / 2; ++f) {
            const int now = std::abs(out[f * 2]), before = std::abs(out[(f - 1) * 2]);
            EXPECT_LE(now, before) << block << " frame " << f;
            EXPECT_LE(before - now, 20000 / 176 + 1) << block << " frame " << f;
            EXPECT_EQ(out[f * 2], out[f * 2 + 1]) << "both channels alike";
        }
        EXPECT_GT(std::abs(out[0]), 19800) << "the fade starts where the voice was";
        for (size_t f = 176; f < out.size() / 2; ++f) ASSERT_EQ(out[f * 2], 0) << block << " frame " << f;
        EXPECT_TRUE(fade.Finished());
    }
}

TEST(SampleFade, IsFinishedOnlyOnceItHasRunOut) {
    SampleFade fade;
    EXPECT_TRUE(fade.Finished()) << "a voice never faded is quiet";
    fade.Start(100);
    EXPECT_FALSE(fade.Finished());
    std::vector<int16_t> samples = Loud(99);
    fade.Apply(samples.data(), 99, 2);
    EXPECT_FALSE(fade.Finished());
    fade.Apply(samples.data(), 1, 2);
    EXPECT_TRUE(fade.Finished());

    fade.Start(0);  // a cut without a fade: silent at once
    samples = Loud(4);
    fade.Apply(samples.data(), 4, 2);
    EXPECT_EQ(samples, std::vector<int16_t>(8, 0));
}

TEST(AudioRest, RestsAfterTheQuietBlocksOnlyAndWakesOnTheNextSound) {
    AudioRest rest(2);
    struct Block { bool sounding, silent, pause; };
    // A sound, its tail (nothing plays, the block still holds sound), then silence.
    const Block blocks[] = {
        {true, false, false}, {true, true, false},  {false, false, false}, {false, true, false},
        {false, true, true},  {false, true, false}, {false, true, false},
    };
    for (const Block& b : blocks) EXPECT_EQ(rest.AfterBlock(b.sounding, b.silent), b.pause);
    EXPECT_TRUE(rest.Resting());

    EXPECT_TRUE(rest.Wake()) << "a sound wakes the resting device";
    EXPECT_FALSE(rest.Resting());
    EXPECT_FALSE(rest.Wake()) << "an awake device needs no resume";
    // The quiet count starts again from the wake.
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_TRUE(rest.AfterBlock(false, true));
}

TEST(AudioRest, AnySoundOrTailBetweenQuietBlocksStartsTheCountAgain) {
    AudioRest rest(3);
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_FALSE(rest.AfterBlock(true, true)) << "music between silent blocks";
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_FALSE(rest.AfterBlock(false, false)) << "a tail still going out";
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_FALSE(rest.AfterBlock(false, true));
    EXPECT_TRUE(rest.AfterBlock(false, true));
}

TEST(AudioIdle, ClosesARestingDeviceOnceItHasRestedLongEnoughUnlessASoundCameFirst) {
    AudioIdle idle(1000);
    EXPECT_EQ(idle.CloseIn(0), std::nullopt) << "an awake device does not close";
    idle.Rested(5000);
    EXPECT_EQ(idle.CloseIn(5000), 1000);
    EXPECT_EQ(idle.CloseIn(5600), 400);
    idle.Rested(5900);
    EXPECT_EQ(idle.CloseIn(5900), 100) << "the rest counts from when it began";
    idle.Woken();
    EXPECT_EQ(idle.CloseIn(7000), std::nullopt) << "a sound during the rest keeps the device open";

    idle.Rested(8000);
    EXPECT_EQ(idle.CloseIn(9500), 0) << "overdue: close now";
    EXPECT_FALSE(idle.IsClosed());
    idle.Closed();
    EXPECT_TRUE(idle.IsClosed()) << "the next sound opens it first";
    EXPECT_EQ(idle.CloseIn(20000), std::nullopt);
    idle.Rested(20000);
    EXPECT_TRUE(idle.IsClosed()) << "a closed device does not rest";
    idle.Woken();
    EXPECT_FALSE(idle.IsClosed());
    idle.Rested(30000);
    EXPECT_EQ(idle.CloseIn(30000), 1000) << "opened again, it rests and closes as before";
}

TEST(AudioIdle, APauseOnlyDeviceNeverCloses) {
    AudioIdle idle(std::nullopt);
    idle.Rested(0);
    EXPECT_EQ(idle.CloseIn(1'000'000), std::nullopt);
    EXPECT_FALSE(idle.IsClosed());
}

// A stereo sine of `amplitude` at 441 Hz, as the mixer hands it over (at 1 / Headroom).
std::vector<int16_t> Sine(int frames, double amplitude, int from = 0) {
    std::vector<int16_t> samples(size_t(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<int16_t>(std::lround(amplitude * std::sin((f + from) * 2 * M_PI / 100)));
        samples[size_t(f) * 2] = samples[size_t(f) * 2 + 1] = v;
    }
    return samples;
}

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    return peak;
}

TEST(MixLimiter, GivesMusicAndSoundsAloneTheirExactLevel) {
    MixLimiter limiter(44100, 2);
    for (int block = 0; block < 5; ++block) {
        std::vector<int16_t> mixed = Sine(1024, 16000, block * 1024);
        const std::vector<int16_t> before = mixed;
        limiter.Apply(mixed.data(), 1024);
        for (size_t i = 0; i < mixed.size(); ++i) ASSERT_EQ(mixed[i], before[i] * MixLimiter::Headroom);
    }
}

TEST(MixLimiter, HoldsAMeetingOfLoudSoundsUnderFullScaleWithoutStepsAndThenRecovers) {
    MixLimiter limiter(44100, 2);
    std::vector<int16_t> quiet = Sine(1024, 4000);
    limiter.Apply(quiet.data(), 1024);
    // Two loud sounds meet: at the mixer's half level their sum reaches 30000, twice full scale
    // at the output's level. The peak comes late in the block.
    std::vector<int16_t> loud = Sine(1024, 4000, 1024);
    for (int f = 512; f < 1024; ++f) loud[size_t(f) * 2] = loud[size_t(f) * 2 + 1] = int16_t(f % 100 < 50 ? 30000 : -30000);
    const std::vector<int16_t> input = loud;
    limiter.Apply(loud.data(), 1024);
    EXPECT_LT(Peak(loud), 32767) << "no sample pinned at full scale";
    EXPECT_GT(Peak(loud), 30000) << "the loud part stays loud";
    // Before the loud part the gain glides down: never above the full level, and falling.
    double lastGain = MixLimiter::Headroom;
    for (int f = 1; f < 512; ++f) {
        const int in = input[size_t(f) * 2];
        if (std::abs(in) < 1000) continue;
        const double gain = double(loud[size_t(f) * 2]) / in;
        ASSERT_LE(gain, lastGain + 1e-3) << "frame " << f;
        lastGain = gain;
    }
    EXPECT_LT(lastGain, 1.2) << "the gain has come down by the loud part";
    EXPECT_LT(limiter.Gain(), 1.1);
    // Back to quiet: after half a second the gain has all but returned.
    for (int block = 0; block < 22; ++block) {
        std::vector<int16_t> after = Sine(1024, 4000, block * 1024);
        limiter.Apply(after.data(), 1024);
        ASSERT_LT(Peak(after), 32767);
    }
    EXPECT_GT(limiter.Gain(), MixLimiter::Headroom - 0.02);
}

TEST(MixLimiter, ItsRecentPeakIsTheLoudestOutputOfTheLastBlocks) {
    MixLimiter limiter(44100, 2);
    std::vector<int16_t> music = Sine(1024, 4000);
    limiter.Apply(music.data(), 1024);
    EXPECT_EQ(limiter.RecentPeak(), Peak(music));
    EXPECT_EQ(limiter.RecentPeak(), 4000 * MixLimiter::Headroom);
    std::vector<int16_t> silence(2048, 0);
    for (int block = 1; block < MixLimiter::PeakBlocks; ++block) limiter.Apply(silence.data(), 1024);
    EXPECT_EQ(limiter.RecentPeak(), 4000 * MixLimiter::Headroom) << "still among the last blocks";
    limiter.Apply(silence.data(), 1024);
    EXPECT_EQ(limiter.RecentPeak(), 0);
}

TEST(MixLimiter, KeepsSilenceSilent) {
    MixLimiter limiter(44100, 2);
    std::vector<int16_t> silence(2048, 0);
    limiter.Apply(silence.data(), 1024);
    EXPECT_EQ(Peak(silence), 0);
}

}  // namespace
}  // namespace rubello
