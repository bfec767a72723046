// When a resting audio device is closed, so that its thread stops waking while nothing sounds.
#pragma once

#include <cstdint>
#include <optional>

namespace rubello {

// A paused device's thread still runs (it hands silence to the output and waits a block each
// turn); closing ends it. The device closes once it has rested for `closeAfterMs` and opens
// again for the next sound. Without `closeAfterMs` it only pauses. Times are milliseconds of
// any steady clock. Not thread-safe: its owner guards it.
class AudioIdle {
public:
    explicit AudioIdle(std::optional<int64_t> closeAfterMs) : closeAfterMs(closeAfterMs) {}

    // The device has just paused with nothing left to sound.
    void Rested(int64_t nowMs);
    // A sound starts, or the device has opened again: it plays.
    void Woken() { state = State::Awake; }
    // Milliseconds until the device should close (0: now); none when no close is coming.
    std::optional<int64_t> CloseIn(int64_t nowMs) const;
    void Closed() { state = State::Closed; }
    // A sound, or a load that needs the device's format, must open it first.
    bool IsClosed() const { return state == State::Closed; }

private:
    enum class State { Awake, Resting, Closed };

    const std::optional<int64_t> closeAfterMs;
    State state = State::Awake;
    int64_t restingSince = 0;
};

}  // namespace rubello
