// The elapsed times of a scene's ticks, for the frame timers of clips it did not visit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rubello {

// Ticks are numbered from 0 in the order they are recorded; equal elapsed times in a row are
// kept as one run, so a scene ticking at its period records a handful of runs however long
// it plays.
class TickLog {
public:
    void Record(int elapsed);
    // The number of ticks recorded (the next tick's number).
    uint64_t Count() const { return count; }
    size_t Runs() const { return runs.size(); }
    // Forgets the ticks recorded so far; numbering goes on.
    void Forget();
    // A frame timer `timer` of `delay` ms as the clip's ticks `from` up to (not including) `to`
    // would leave it: each adds the tick's time and starts the timer over once it reaches the
    // delay. Ticks already forgotten count as none.
    void Advance(int& timer, int delay, uint64_t from, uint64_t to) const;

private:
    struct Run {
        uint64_t first;  // number of its first tick
        uint64_t length;
        int elapsed;
    };
    std::vector<Run> runs;
    uint64_t count = 0;
};

}  // namespace rubello
