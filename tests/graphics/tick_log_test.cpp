// The tick log's catch-up of a frame timer against running the ticks one by one.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "graphics/TickLog.h"

namespace rubello {
namespace {

// What OClip::Tick does to the frame timer of a clip whose frame command changes nothing.
void Step(int& timer, int delay, int elapsed) {
    timer += elapsed;
    if (timer >= delay) timer = 0;
}

TEST(TickLog, CatchingUpEqualsRunningEveryTick) {
    std::mt19937 random(7);
    const int elapsedChoices[] = {10, 10, 10, 10, 0, 1, 23, 99, 100, 101, 400};
    const int delays[] = {0, 1, 10, 30, 100, 250, 1000};
    for (int round = 0; round < 200; ++round) {
        TickLog log;
        std::vector<int> elapsed;
        const int ticks = static_cast<int>(random() % 300);
        for (int t = 0; t < ticks; ++t) {
            // Long runs of one time, as a scene ticking at its period, broken by odd ones.
            const int e = random() % 4 == 0 ? elapsedChoices[random() % std::size(elapsedChoices)]
                                             : (elapsed.empty() ? 10 : elapsed.back());
            elapsed.push_back(e);
            log.Record(e);
        }
        const uint64_t from = ticks ? random() % static_cast<unsigned>(ticks + 1) : 0;
        const uint64_t to = from + (ticks ? random() % static_cast<unsigned>(ticks + 1 - static_cast<int>(from)) : 0);
        const int delay = delays[random() % std::size(delays)];
        const int start = static_cast<int>(random() % static_cast<unsigned>(delay + 50));
        int expected = start;
        for (uint64_t t = from; t < to; ++t) Step(expected, delay, elapsed[t]);
        int timer = start;
        log.Advance(timer, delay, from, to);
        ASSERT_EQ(timer, expected) << "round " << round << ": delay " << delay << ", start " << start << ", ticks "
                                   << from << ".." << to;
    }
}

TEST(TickLog, ForgottenTicksCountAsNoneAndNumberingGoesOn) {
    TickLog log;
    for (int t = 0; t < 5; ++t) log.Record(10);
    log.Forget();
    log.Record(30);
    EXPECT_EQ(log.Count(), 6u);
    int timer = 0;
    log.Advance(timer, 100, 0, 6);
    EXPECT_EQ(timer, 30);
}

}  // namespace
}  // namespace rubello
