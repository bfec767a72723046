// The program's generator: the exact sequence, and one state per thread.
#include <gtest/gtest.h>

#include <thread>

#include "common/Random.h"

using rubello::Random;

TEST(Random, FollowsTheLinearCongruentialSequenceFromStateOne) {
    // A new thread starts from state 1, so the expected sequence can be rebuilt here.
    std::thread([] {
        // s1 = 22695478, s2 = 22695478 * 22695477 + 1 (mod 2^32), ...
        uint32_t s = 1;
        for (int i = 0; i < 1000; ++i) {
            s = s * 22695477u + 1u;
            ASSERT_EQ(Random::Next(), static_cast<int>((s >> 16) & 0x7FFF)) << "draw " << i;
        }
    }).join();
}

TEST(Random, FirstDrawsOfAFreshThread) {
    std::thread([] {
        // 22695478 >> 16 = 346, and masking with 0x7FFF keeps 346.
        EXPECT_EQ(Random::Next(), 346);
        EXPECT_EQ(Random::Next(), 130);
        EXPECT_EQ(Random::Next(), 10982);
    }).join();
}

TEST(Random, EachThreadHasItsOwnState) {
    Random::Seed(12345);
    // The new thread starts at 1 whatever the main thread seeded, and its draw leaves the main
    // thread's 12345 as it was.
    std::thread([] { EXPECT_EQ(Random::State(), 1u); Random::Next(); }).join();
    EXPECT_EQ(Random::State(), 12345u);
}
