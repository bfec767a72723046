// Background music: MIDI tracks played one after another in random order by a worker thread.
#include "audio/OMusic.h"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>

#include "common/Random.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "platform/threading.h"

namespace rubello {

namespace {

enum class Event { Quit, Play, Stop, Add, Timeout };

// Stands in until the window hands over a real player: every track fails to open.
class SilentMidiPlayer : public MidiPlayer {
public:
    void CloseAndWait() override {}
    void Close() override {}
    bool Open(const std::string&) override { return false; }
    bool Play() override { return false; }
    bool QueryMode(std::string&) override { return false; }
};

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

struct OMusic::Shared {
    MusicTiming timing;

    // The command events: quit stays set once signalled; play, stop and add reset when taken.
    std::mutex eventLock;
    std::condition_variable eventSignal;
    bool quitEvent = false;
    bool playEvent = false;
    bool stopEvent = false;
    bool addEvent = false;
    bool pollEvent = false;

    // The lock of the pending track and the command argument.
    std::mutex lock;
    std::condition_variable trackTaken;
    std::string pendingPath;
    int argument = 0;
    bool autoNext = true;
    std::unique_ptr<MidiPlayer> pendingDevice;
    bool finished = false;

    // No thread: the caller handles each command as it posts it.
    bool inline_ = false;
    bool quitHandled = false;
    uint32_t randomState = 1;
    std::chrono::steady_clock::time_point lastPoll{};

    // The worker's own: touched by no other thread. Kept here rather than on the worker's stack
    // so that they stay reachable from the window's player if the process ends while the worker
    // still runs (an exit from start-up), and a leak checker sees them as held, not lost.
    std::unique_ptr<MidiPlayer> device;
    std::map<int, std::string> playList;
    // Pieces the player has started so far; read by the window thread.
    std::atomic<int> tracksStarted{0};

    void Signal(bool Shared::*event) {
        {
            std::lock_guard guard(eventLock);
            this->*event = true;
        }
        eventSignal.notify_all();
        if (inline_) HandlePosted();
    }

    // The player's end notice, possibly on the audio thread: with a worker it polls at once;
    // without one the poll waits for the next `PollWhenDue`, outside the audio callback.
    void PostEnd() {
        if (!inline_) {
            Signal(&Shared::pollEvent);
            return;
        }
        std::lock_guard guard(eventLock);
        pollEvent = true;
    }

    void Begin();
    std::optional<int> RandomIndex();
    void PlayTrack(std::optional<int> index);
    // Carries out one command; false once the player has quit.
    bool Handle(Event event);
    // Without a thread: carries out every posted command now.
    void HandlePosted();

    // The posted command that comes first, taken; none when nothing is posted.
    std::optional<Event> TakeLocked() {
        if (quitEvent) return Event::Quit;
        for (auto [flag, event] : {std::pair{&Shared::playEvent, Event::Play}, std::pair{&Shared::stopEvent, Event::Stop},
                                   std::pair{&Shared::addEvent, Event::Add}, std::pair{&Shared::pollEvent, Event::Timeout}}) {
            if (this->*flag) {
                this->*flag = false;
                return event;
            }
        }
        return std::nullopt;
    }

    std::optional<Event> Take() {
        std::lock_guard guard(eventLock);
        return TakeLocked();
    }

    Event Wait() {
        std::unique_lock guard(eventLock);
        auto posted = [this] { return quitEvent || playEvent || stopEvent || addEvent || pollEvent; };
        if (timing.timedPolls)
            eventSignal.wait_for(guard, timing.pollInterval, posted);
        else
            eventSignal.wait(guard, posted);
        return TakeLocked().value_or(Event::Timeout);
    }
};

OMusic::OMusic(std::unique_ptr<MidiPlayer> device, MusicTiming timing)
    : shared(std::make_shared<Shared>()), savedMixerVolume(mixer.GetVolume()) {
    shared->timing = timing;
    shared->pendingDevice = std::move(device);
    if (timing.ownThread && CanStartThreads()) {
        thread = std::thread(Worker, shared);
    } else {
        shared->inline_ = true;
        shared->Begin();
    }
}

OMusic::~OMusic() {
    shared->Signal(&Shared::quitEvent);
    bool ended;
    {
        std::unique_lock guard(shared->lock);
        ended = shared->trackTaken.wait_for(guard, shared->timing.pollInterval, [this] { return shared->finished; });
    }
    // Without a thread the quit was handled inside Signal.
    if (thread.joinable()) {
        if (ended)
            thread.join();
        else
            thread.detach();
    }
    mixer.SetVolume(static_cast<unsigned>(savedMixerVolume));
}

void OMusic::SetDevice(std::unique_ptr<MidiPlayer> device) {
    std::lock_guard guard(shared->lock);
    shared->pendingDevice = std::move(device);
}

bool OMusic::AddTrack(int index, const std::string& path) {
    // The MIDI device reads the file itself, by name: one too large to be music is refused here.
    if (!IsFileWithinSize(path, MaxMidiFileSize)) return false;
    {
        std::lock_guard guard(shared->lock);
        shared->pendingPath = path;
        shared->argument = index;
    }
    shared->Signal(&Shared::addEvent);
    std::unique_lock guard(shared->lock);
    shared->trackTaken.wait(guard, [this] { return shared->argument == -1 || shared->finished; });
    return true;
}

void OMusic::Play(int index) {
    {
        std::lock_guard guard(shared->lock);
        shared->argument = index;
    }
    shared->Signal(&Shared::playEvent);
    playing = true;
}

void OMusic::Stop() {
    playing = false;
    shared->Signal(&Shared::stopEvent);
}

void OMusic::SetVolume(int v) {
    volume = v;
    mixer.SetVolume(static_cast<unsigned>(v));
}

void OMusic::Poll() { shared->Signal(&Shared::pollEvent); }

int OMusic::TracksStarted() const { return shared->tracksStarted.load(); }

void OMusic::PollWhenDue() {
    if (!shared->inline_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - shared->lastPoll >= shared->timing.pollInterval) {
        shared->lastPoll = now;
        Poll();
    } else {
        shared->HandlePosted();
    }
}

void OMusic::Worker(const std::shared_ptr<Shared>& shared) {
    shared->Begin();
    while (shared->Handle(shared->Wait())) {
    }
}

void OMusic::Shared::Begin() {
    // The music draws from a state of its own, so that it never moves the caller's generator
    // (the window's draws replay games), whichever thread it runs on.
    randomState = timing.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
    Random::Step(randomState);
    device = std::make_unique<SilentMidiPlayer>();
}

std::optional<int> OMusic::Shared::RandomIndex() {
    if (playList.empty()) return std::nullopt;
    const int draw = Random::Step(randomState);
    auto entry = playList.begin();
    std::advance(entry, draw % static_cast<int>(playList.size()));
    return entry->first;
}

void OMusic::Shared::PlayTrack(std::optional<int> index) {
    device->CloseAndWait();
    if (index == RandomTrack) index = RandomIndex();
    auto track = index ? playList.find(*index) : playList.end();
    if (track == playList.end()) return;
    device->Close();
    const bool opened = device->Open(track->second);
    if (device->Play() && opened) ++tracksStarted;
}

bool OMusic::Shared::Handle(Event event) {
    std::unique_lock guard(lock);
    if (pendingDevice) {
        device = std::move(pendingDevice);
        // The end of a track is polled at once instead of at the next timed poll.
        device->SetEndNotice([this] { PostEnd(); });
    }
    switch (event) {
        case Event::Quit:
            guard.unlock();
            device->Close();
            device.reset();
            guard.lock();
            finished = true;
            trackTaken.notify_all();
            return false;
        case Event::Play: {
            int index = argument;
            guard.unlock();
            PlayTrack(index);
            break;
        }
        case Event::Stop:
            guard.unlock();
            device->CloseAndWait();
            break;
        case Event::Add:
            playList[argument] = pendingPath;
            argument = -1;
            trackTaken.notify_all();
            break;
        case Event::Timeout: {
            guard.unlock();
            std::string mode;
            if (!device->QueryMode(mode) || StartsWithNoCase(mode, "play") || StartsWithNoCase(mode, "pause")) break;
            guard.lock();
            bool next = autoNext;
            guard.unlock();
            // The next index stays local: the shared argument may hold a track being added.
            if (next) PlayTrack(RandomIndex());
            break;
        }
    }
    return true;
}

void OMusic::Shared::HandlePosted() {
    while (!quitHandled) {
        std::optional<Event> event = Take();
        if (!event) return;
        quitHandled = !Handle(*event);
    }
}

}  // namespace rubello
