// The audio output's two rules that keep it quiet where it should be: a voice cut off while it
// sounds fades out instead of stopping mid-wave, and the device rests only once nothing can
// sound and the last tail has gone out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/AudioRest.h"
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

}  // namespace
}  // namespace rubello
