// One volume line of the game's own mixer: effects, music, or both together.
#pragma once

#include <cstdint>

namespace rubello {

// Kinds: 0 the effects line, 1 the music line, 2 the master line over both. Volumes run
// 0..0xFFFF on every line. The lines are the application's own; the system volume is never
// changed. Volume change notifications go to the control constructed last; destroying any
// control ends them until the next one is constructed.
class OVolumeOut {
public:
    using ChangeCallback = void (*)(int volume, int userValue);

    explicit OVolumeOut(uint8_t kind);
    virtual ~OVolumeOut();
    OVolumeOut(const OVolumeOut&) = delete;
    OVolumeOut& operator=(const OVolumeOut&) = delete;

    // Switch the line on and off (off mutes it without forgetting its volume).
    virtual void Enable();
    virtual void Disable();
    virtual int GetSteps();
    virtual int GetMinimum();
    virtual int GetMaximum();
    // The current volume, or -1 without a usable line.
    virtual int GetVolume();
    // Ignored when `volume` lies outside minimum..maximum (so a negative value is ignored).
    virtual void SetVolume(unsigned volume);
    virtual void SetChangeCallback(ChangeCallback callback, int userValue);

    uint8_t kind;
    bool open = false;
    bool lineFound = false;
    bool hasVolume = false;
    int channels = 0;
    int minimum = -1;
    int maximum = -1;
    int steps = 0;
    ChangeCallback changeCallback = nullptr;
    int userValue = 0;

private:
    void SwitchLine(bool on);
    void OnLineChanged(int line);

    int listener = 0;
};

}  // namespace rubello
