// The game's wave effects: each in its own buffer with a volume, or through one shared voice.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/OSoundData.h"
#include "audio/OVolumeOut.h"

namespace rubello {

class AudioSystem;
class OWindow;

// One loaded effect.
struct WavInfoStruct {
    std::string path;
    std::vector<uint8_t> data;           // the whole file image, for the shared voice
    std::unique_ptr<OSoundData> buffer;  // the effect's own buffer while those are in use
};

// Two output paths. With effect buffers ("direct sound"), every effect plays in its own
// buffer at `volume`, so effects overlap and a restart rewinds only that effect. Without them
// (the fallback), all effects share one voice: a restart replaces whatever plays, and an effect
// asked for without restart is dropped while the voice is busy; `volume` then sets the effects
// line. Window thread only.
class OSound {
public:
    OSound();
    ~OSound();
    OSound(const OSound&) = delete;
    OSound& operator=(const OSound&) = delete;

    // Selects the output path; the window gives the audio devices. False leaves the fallback.
    bool Init(OWindow* window, bool useDirectSound);
    // The same with the audio devices given directly (tools and tests).
    bool Init(AudioSystem* audio, bool useDirectSound);
    bool LoadWav(int id, const std::string& path);
    void Unload(int id);
    void Play(int id, bool restart);
    void SetVolume(int v);
    bool IsDirectSound() const { return directSoundActive; }

    bool enabled = true;

private:
    void DestroyBuffers();

    AudioSystem* audio = nullptr;
    std::unique_ptr<SoundDevice> device;
    OVolumeOut mixer{0};
    int savedMixerVolume;
    int volume = 0x8000;
    bool directSoundActive = false;
    std::map<int, WavInfoStruct> effects;
};

// Attenuation of a buffer at effect volume `v` (0..0xFFFF): 0 at full volume, -3000 (-30 dB)
// at 0, in hundredths of a decibel, truncated toward zero.
int EffectAttenuation(int v);

}  // namespace rubello
