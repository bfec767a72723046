// Audio devices of the headless back end: they keep time on the virtual clock and record what
// was asked of them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/AudioSystem.h"

namespace rubello {

using ClockFunction = std::function<uint32_t()>;

// What happened to one effect buffer; kept after the buffer itself is gone.
struct BufferRecord {
    int id = 0;  // creation order, from 1
    WaveFormat format;
    uint32_t size = 0;
    std::vector<uint8_t> samples;  // the last fill
    int fills = 0;
    int volume = 0;  // hundredths of a decibel
    bool lost = false;  // set by a test to simulate a lost buffer
    int restores = 0;
    std::vector<uint32_t> starts;  // times a playback began at the first sample
    uint32_t startTime = 0;
    bool started = false;
    bool destroyed = false;

    uint32_t DurationMs() const;
    bool IsPlaying(uint32_t now) const;
};

// One request to the fallback player.
struct PlayerRecord {
    uint32_t time = 0;
    size_t size = 0;
    bool noStop = false;
    bool accepted = false;
};

class HeadlessAudio : public AudioSystem {
public:
    explicit HeadlessAudio(ClockFunction clock);
    ~HeadlessAudio() override;

    std::unique_ptr<SoundDevice> CreateSoundDevice() override;
    WavePlayer& Player() override;
    std::unique_ptr<MidiPlayer> CreateMidiPlayer() override;

    // Simulates a machine without an audio device: no sound device can be created.
    void SetDeviceAvailable(bool available) { deviceAvailable = available; }

    // Every buffer ever created, in order.
    std::vector<std::shared_ptr<BufferRecord>> Buffers() const;
    std::vector<PlayerRecord> PlayerRequests() const;
    // The image the fallback player plays now, or empty.
    size_t PlayerCurrentSize() const;

    // The MIDI commands sent, in order ("close wait", "close", "open PATH", "play", "status"),
    // across every MIDI player created here. Safe from any thread.
    std::vector<std::string> MidiCommands() const;
    void ClearMidiCommands();
    // Makes the open track report "stopped", as at its end, and tells the player's end notice.
    void EndMidiTrack();
    std::string MidiOpenPath() const;

private:
    class Device;
    class Buffer;
    class SharedVoice;
    class Midi;
    struct Shared;

    std::shared_ptr<Shared> shared;
    std::unique_ptr<SharedVoice> voice;
    bool deviceAvailable = true;
};

}  // namespace rubello
