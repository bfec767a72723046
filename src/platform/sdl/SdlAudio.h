// Audio of the SDL back end: SDL2_mixer channels for effects, SDL2_mixer music with FluidSynth
// and a General MIDI soundfont for MIDI.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/AudioSystem.h"

namespace rubello {

// What the device does while nothing sounds: it always pauses; where it may, it also closes
// after a rest (ending its thread's wakes) and opens again for the next sound. A recording of
// the device's output in real time (SDL's disk driver) needs it to stay open.
enum class DeviceRest { PauseOnly, PauseThenClose };

// The audio device is opened on first use. Without a device (or without a soundfont for MIDI)
// everything stays silent and reports failure; nothing else changes. Buffers and players made
// here keep the device open until the last of them is gone, so they may outlive this object.
class SdlAudio : public AudioSystem {
public:
    explicit SdlAudio(DeviceRest rest);
    ~SdlAudio() override;

    std::unique_ptr<SoundDevice> CreateSoundDevice() override;
    WavePlayer& Player() override;
    std::unique_ptr<MidiPlayer> CreateMidiPlayer() override;

    // $RUBELLO_SOUNDFONT when set, else the Debian General MIDI soundfont.
    static std::string SoundFontPath();

    // What the open device has put out: the blocks mixed so far and the loudest sample
    // (0..32767) of the last few; zeros before it opens. Lets a page's test hear the output.
    struct Output {
        uint64_t blocks = 0;
        int peak = 0;
    };
    Output MixedOutput() const;

    class Session;

private:
    std::shared_ptr<Session> Open();

    DeviceRest rest;
    std::shared_ptr<Session> session;
    bool tried = false;
    std::unique_ptr<WavePlayer> player;
};

// The chunk volume (0..128) that sounds `hundredthsOfDecibel` below full volume.
int MixVolumeFromAttenuation(int hundredthsOfDecibel);

}  // namespace rubello
