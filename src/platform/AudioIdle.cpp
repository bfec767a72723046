// When a resting audio device is closed, so that its thread stops waking while nothing sounds.
#include "platform/AudioIdle.h"

#include <algorithm>

namespace rubello {

void AudioIdle::Rested(int64_t nowMs) {
    if (state != State::Awake) return;
    state = State::Resting;
    restingSince = nowMs;
}

std::optional<int64_t> AudioIdle::CloseIn(int64_t nowMs) const {
    if (state != State::Resting || !closeAfterMs) return std::nullopt;
    return std::max<int64_t>(0, restingSince + *closeAfterMs - nowMs);
}

}  // namespace rubello
