// Background music: MIDI tracks played one after another in random order by a worker thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "audio/OVolumeOut.h"
#include "platform/AudioSystem.h"

namespace rubello {

// The music worker's clock and dice. The game keeps the defaults; tests fix the seed and poll
// by hand, so that what the worker does never depends on how fast the machine is.
struct MusicTiming {
    std::chrono::milliseconds pollInterval{1000};  // also the worker's grace at shutdown
    bool timedPolls = true;                        // false: the worker polls only on `Poll`
    std::optional<uint32_t> seed;                  // none: seeded from the time of day
    // False, or a build that cannot start threads (a web page): no worker thread; each command
    // is carried out by the caller as it posts it, and `PollWhenDue` stands in for the timed
    // polls.
    bool ownThread = true;
};

// The worker thread owns the music player and the play list; the window thread only posts
// commands (play, stop, add) and never waits for the device, except that `AddTrack` waits
// until the worker has taken the track. When a track ends (noticed by a poll every
// `pollInterval`, or at once where the player sends an end notice) the worker starts a random
// one. At destruction the worker gets one poll
// interval to finish; one stuck in the device is left behind, holding only its own state.
class OMusic {
public:
    static constexpr int RandomTrack = -999999;

    explicit OMusic(std::unique_ptr<MidiPlayer> device = nullptr, MusicTiming timing = {});
    ~OMusic();
    OMusic(const OMusic&) = delete;
    OMusic& operator=(const OMusic&) = delete;

    // Hands a MIDI player to the worker, replacing the silent one it starts with; it takes it
    // before its next command or poll.
    void SetDevice(std::unique_ptr<MidiPlayer> device);
    // False (nothing sent) when the file cannot be opened for reading or is too large for music.
    bool AddTrack(int index, const std::string& path);
    // Plays the track of that index, or a random one for `RandomTrack`.
    void Play(int index);
    void Stop();
    void SetVolume(int v);
    // Asks the worker for one poll of the track, taken after every command already posted.
    void Poll();
    // Called once a tick. Without a worker thread this polls the track every `pollInterval` in
    // place of the worker's timed polls; with one it does nothing.
    void PollWhenDue();
    // How many pieces have started playing so far (each follow-on piece counts).
    int TracksStarted() const;

    bool playing = false;
    int volume = 0x8000;

private:
    struct Shared;
    // The thread keeps its own copy of `shared` (std::thread copies its arguments).
    static void Worker(const std::shared_ptr<Shared>& shared);

    std::shared_ptr<Shared> shared;
    OVolumeOut mixer{1};
    int savedMixerVolume;
    std::thread thread;
};

}  // namespace rubello
