// The program's pseudo-random generator: a per-thread linear congruential generator.
#pragma once

#include <cstdint>

namespace rubello {

// s := s * 22695477 + 1, output (s >> 16) & 0x7FFF. Each thread starts with state 1; the
// window thread is never reseeded, so a game's draws are reproducible from a fresh start.
class Random {
public:
    static constexpr int Max = 0x7FFF;

    // Next value of the calling thread's generator, 0..Max.
    static int Next();
    // Replaces the calling thread's state (the music worker seeds from the clock).
    static void Seed(uint32_t state);
    static uint32_t State();
    // Advances `state` as the generator does and returns the value it gives: a private copy
    // of the sequence (a chosen deal) draws through this without touching the thread's own.
    static int Step(uint32_t& state);
};

}  // namespace rubello
