// The per-thread linear congruential generator.
#include "common/Random.h"

namespace rubello {

namespace {
thread_local uint32_t state = 1;
}

int Random::Next() {
    state = state * 22695477u + 1u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void Random::Seed(uint32_t newState) { state = newState; }

uint32_t Random::State() { return state; }

}  // namespace rubello
