// When the next tick must run: milliseconds of tick time after the last tick.
#pragma once

#include <algorithm>
#include <limits>

namespace rubello {

// Nothing happens on any tick until something else (input, a call from outside) changes it.
inline constexpr int NeverDue = std::numeric_limits<int>::max();

// A timer that acts on the tick at which its collected time reaches `limit`.
constexpr int DueAtLimit(int collected, int limit) { return std::max(limit - collected, 0); }

// A timer that acts on the tick at which its collected time passes `limit`.
constexpr int DuePastLimit(int collected, int limit) {
    return collected > limit ? 0 : limit - collected + 1;
}

}  // namespace rubello
