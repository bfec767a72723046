// The tick log and the frame timer's catch-up over it.
#include "graphics/TickLog.h"

#include <algorithm>

namespace rubello {

namespace {

// `n` steps of the timer at `elapsed` each, without running the steps one by one.
void Steps(int& timer, int delay, int elapsed, uint64_t n) {
    if (n == 0) return;
    if (elapsed <= 0) {
        // The timer stands still and starts over at once when it has reached the delay.
        if (timer + elapsed >= delay) timer = 0;
        return;
    }
    const uint64_t toFirstStart =
        timer + elapsed >= delay ? 1 : (static_cast<uint64_t>(delay - timer) + elapsed - 1) / elapsed;
    if (n < toFirstStart) {
        timer += static_cast<int>(n) * elapsed;
        return;
    }
    n -= toFirstStart;
    timer = 0;
    if (elapsed >= delay) return;
    // From 0 the timer starts over every `cycle` steps.
    const uint64_t cycle = (static_cast<uint64_t>(delay) + elapsed - 1) / elapsed;
    timer = static_cast<int>(n % cycle) * elapsed;
}

}  // namespace

void TickLog::Record(int elapsed) {
    if (!runs.empty() && runs.back().elapsed == elapsed && runs.back().first + runs.back().length == count)
        ++runs.back().length;
    else
        runs.push_back({count, 1, elapsed});
    ++count;
}

void TickLog::Forget() { runs.clear(); }

void TickLog::Advance(int& timer, int delay, uint64_t from, uint64_t to) const {
    auto run = std::upper_bound(runs.begin(), runs.end(), from, [](uint64_t tick, const Run& r) { return tick < r.first; });
    if (run != runs.begin()) --run;
    for (; run != runs.end() && run->first < to; ++run) {
        const uint64_t start = std::max(from, run->first);
        const uint64_t end = std::min(to, run->first + run->length);
        if (start < end) Steps(timer, delay, run->elapsed, end - start);
    }
}

}  // namespace rubello
