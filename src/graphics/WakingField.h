// A clip field whose writes can give the clip work on its scene's ticks.
#pragma once

namespace rubello {

class OClip;

// Tells the scene holding `clip` (through its top-level clip) to visit it on the next tick.
void WakeClip(OClip& clip);

// A velocity, a lifetime, the stopped flag...: every write wakes the owning clip, since the
// scene visits only the clips that have work to do. Reads give the value.
template <class T>
class WakingField {
public:
    WakingField(OClip& owner, T value) : owner(owner), value(value) {}
    WakingField(const WakingField&) = default;
    ~WakingField() = default;
    WakingField& operator=(const WakingField& other) {
        if (this != &other) *this = other.value;
        return *this;
    }
    // The clip wakes before the write, so that it catches up on the ticks it rested through
    // as it was.
    WakingField& operator=(T written) {
        WakeClip(owner);
        value = written;
        return *this;
    }
    WakingField& operator+=(T step) { return *this = value + step; }
    WakingField& operator-=(T step) { return *this = value - step; }
    operator T() const { return value; }
    T Get() const { return value; }

private:
    OClip& owner;
    T value;
};

}  // namespace rubello
