// The game's wave effects: each in its own buffer with a volume, or through one shared voice.
#include "audio/OSound.h"

#include "common/file_io.h"
#include "common/file_limits.h"
#include "platform/OWindow.h"

namespace rubello {

// Maps 0..0xFFFF linearly onto -3000..0 hundredths of a decibel, and the int cast truncates toward
// zero. For example, 0xFFFF gives 0, 0 gives -3000, and 0x8000 gives 3000*32768/65535 - 3000 ≈
// -1499.98, which becomes -1499.
int EffectAttenuation(int v) { return static_cast<int>(3000.0 * v / 65535.0 - 3000.0); }

// Remembers the effects line's volume so the destructor can put it back.
OSound::OSound() : savedMixerVolume(mixer.GetVolume()) {}

OSound::~OSound() {
    // Effect buffers were created from `device`, so they are released before it.
    effects.clear();
    if (directSoundActive) {
        device.reset();
    } else {
        // Only the fallback path ever writes the effects line, so only that path restores it.
        mixer.SetVolume(static_cast<unsigned>(savedMixerVolume));
    }
}

bool OSound::Init(OWindow* window, bool useDirectSound) {
    // With no window or no platform, it keeps whatever audio system was set before, which may be
    // null.
    Platform* platform = window ? window->GetPlatform() : nullptr;
    return Init(platform ? &platform->Audio() : audio, useDirectSound);
}

bool OSound::Init(AudioSystem* audioSystem, bool useDirectSound) {
    if (audioSystem) audio = audioSystem;
    // Asking for the mode already in force does nothing and succeeds.
    if (useDirectSound == directSoundActive) return true;
    // Turning direct sound off always succeeds. Buffers go before the device that made them.
    if (directSoundActive) {
        DestroyBuffers();
        device.reset();
        directSoundActive = false;
        return true;
    }
    // Each failure here returns false and leaves the fallback path in force.
    if (audio == nullptr) return false;
    device = audio->CreateSoundDevice();
    if (!device) return false;
    // Gives every effect loaded so far its own buffer. A file that fails leaves that buffer null,
    // and `Play` then skips the effect silently.
    for (auto& [id, effect] : effects) effect.buffer = OSoundData::Create(*device, effect.path);
    directSoundActive = true;
    return true;
}

void OSound::DestroyBuffers() {
    for (auto& [id, effect] : effects) effect.buffer.reset();
}

bool OSound::LoadWav(int id, const std::string& path) {
    // Unloads first, so a failed load leaves the id empty rather than holding the old effect.
    Unload(id);
    WavInfoStruct effect;
    effect.path = path;
    if (!ReadWholeFile(path, effect.data, MaxWaveFileSize)) return false;
    // The buffer rereads the file by path instead of reusing `data`.
    if (directSoundActive) effect.buffer = OSoundData::Create(*device, path);
    effects[id] = std::move(effect);
    return true;
}

void OSound::Unload(int id) { effects.erase(id); }

void OSound::Play(int id, bool restart) {
    auto found = effects.find(id);
    if (found == effects.end() || !enabled) return;
    WavInfoStruct& effect = found->second;
    if (directSoundActive) {
        if (!effect.buffer) return;
        SoundBuffer& buffer = effect.buffer->Buffer();
        buffer.SetVolume(EffectAttenuation(volume));
        // A lost buffer is restored and refilled before it is rewound or played.
        if (buffer.IsLost()) {
            buffer.Restore();
            effect.buffer->Fill();
        }
        if (restart) buffer.Rewind();
        buffer.Play();
        return;
    }
    if (audio != nullptr && !effect.data.empty()) {
        audio->Player().PlayImage(effect.data.data(), effect.data.size(), !restart);
    }
}

void OSound::SetVolume(int v) {
    // The value is kept in every mode. With direct sound it reaches each buffer only at its next
    // `Play`.
    volume = v;
    if (!directSoundActive) mixer.SetVolume(static_cast<unsigned>(v));
}

}  // namespace rubello
