// Work that may hang in the system: waited for at most its time, left behind after that.
#include "platform/bounded_call.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace rubello {
namespace {

using namespace std::chrono_literals;

TEST(RunWithin, WorkThatEndsInTimeHasRunWhenItReturns) {
    int calls = 0;
    EXPECT_TRUE(RunWithin(10s, [&] { ++calls; }));
    EXPECT_EQ(calls, 1);
}

TEST(RunWithin, WorkThatHangsIsLeftBehindAndMayFinishLater) {
    struct Gate {
        std::mutex lock;
        std::condition_variable signal;
        bool open = false;
        bool passed = false;
    };
    auto gate = std::make_shared<Gate>();
    // Blocks until the test opens the gate, like a device whose output no longer drains.
    EXPECT_FALSE(RunWithin(50ms, [gate] {
        std::unique_lock guard(gate->lock);
        gate->signal.wait(guard, [&] { return gate->open; });
        gate->passed = true;
        gate->signal.notify_all();
    }));
    std::unique_lock guard(gate->lock);
    EXPECT_FALSE(gate->passed);
    gate->open = true;
    gate->signal.notify_all();
    EXPECT_TRUE(gate->signal.wait_for(guard, 10s, [&] { return gate->passed; }));
}

}  // namespace
}  // namespace rubello
