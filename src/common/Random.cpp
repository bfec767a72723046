// The per-thread linear congruential generator.
#include "common/Random.h"

namespace rubello {

namespace {
// Each thread has its own state starting at 1.
thread_local uint32_t state = 1;
}

int Random::Step(uint32_t& value) {
    value = value * 22695477u + 1u;
    // Keeps bits 16..30, giving 0..Max.
    return static_cast<int>((value >> 16) & 0x7FFF);
}

int Random::Next() { return Step(state); }

void Random::Seed(uint32_t newState) { state = newState; }

uint32_t Random::State() { return state; }

}  // namespace rubello
