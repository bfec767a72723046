// What the game asks of the sound hardware: effect voices, a simple wave player, a MIDI player.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rubello {

// The format record of a canonical wave file (byte offset 20 of the file).
struct WaveFormat {
    uint16_t formatTag = 1;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint32_t byteRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// One effect's own voice: a buffer of samples with its own volume. Playing it never interrupts
// other buffers.
class SoundBuffer {
public:
    virtual ~SoundBuffer() = default;

    // Replaces the buffer's samples (exactly the size given at creation). False: left silent.
    virtual bool Fill(const uint8_t* samples, uint32_t size) = 0;
    // A lost buffer must be restored and filled again before it can play.
    virtual bool IsLost() const = 0;
    virtual bool Restore() = 0;
    // Attenuation in hundredths of a decibel: 0 full volume, negative quieter.
    virtual void SetVolume(int hundredthsOfDecibel) = 0;
    // Moves the play position to the start; a playing buffer continues from there.
    virtual void Rewind() = 0;
    // Plays once from the current position; a buffer already playing just continues.
    virtual void Play() = 0;
};

// Creates effect buffers; exists only where an audio device could be opened.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;

    // Null when the device refuses the format or the size.
    virtual std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t size) = 0;
};

// The one shared voice of the fallback path: plays a whole wave file image, reading its header.
class WavePlayer {
public:
    virtual ~WavePlayer() = default;

    // Starts `image` at once, replacing any sound playing, or, with `noStop`, drops it while
    // another sound still plays. The image is copied. False when dropped or not playable.
    virtual bool PlayImage(const uint8_t* image, size_t size, bool noStop) = 0;
};

// Plays one MIDI file at a time. Used from the music thread only.
class MidiPlayer {
public:
    virtual ~MidiPlayer() = default;

    // Closes the open track, returning once the device has let go of it.
    virtual void CloseAndWait() = 0;
    virtual void Close() = 0;
    virtual bool Open(const std::string& path) = 0;
    virtual bool Play() = 0;
    // "playing", "paused" or "stopped"; false when no track is open.
    virtual bool QueryMode(std::string& mode) = 0;
    // Called, on any thread, as soon as a track has ended, so the next can start without
    // waiting for a poll. A player that cannot tell polls only.
    virtual void SetEndNotice(const std::function<void()>& /*notice*/) {}
};

class AudioSystem {
public:
    virtual ~AudioSystem() = default;

    // Null when no audio device is available: the game then plays no effects this way.
    virtual std::unique_ptr<SoundDevice> CreateSoundDevice() = 0;
    // Always available; silent when there is no audio device.
    virtual WavePlayer& Player() = 0;
    // Always returns a player; without a device or soundfont its tracks fail to open.
    virtual std::unique_ptr<MidiPlayer> CreateMidiPlayer() = 0;
};

}  // namespace rubello
