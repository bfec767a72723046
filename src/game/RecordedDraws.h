// The board's draws of a recorded game, handed out again in the order they were made.
#pragma once

#include <cstddef>
#include <vector>

namespace rubello {

// Stands in for the random generator of a game played again from its record.
struct RecordedDraws {
    std::vector<int> values;
    size_t next = 0;

    // The next recorded draw; 0 when none is left or when it lies outside 0..n-1.
    int Below(int n) {
        if (next >= values.size()) return 0;
        const int value = values[next++];
        return value < n ? value : 0;
    }
};

}  // namespace rubello
