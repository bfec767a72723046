// Background music: MIDI tracks played one after another in random order by a worker thread.
#include "audio/OMusic.h"

#include <cctype>
#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>

#include "common/Random.h"
#include "common/file_io.h"
#include "common/file_limits.h"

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

    // The worker's own: touched by no other thread. Kept here rather than on the worker's stack
    // so that they stay reachable from the window's player if the process ends while the worker
    // still runs (an exit from start-up), and a leak checker sees them as held, not lost.
    std::unique_ptr<MidiPlayer> device;
    std::map<int, std::string> playList;

    void Signal(bool Shared::*event) {
        {
            std::lock_guard guard(eventLock);
            this->*event = true;
        }
        eventSignal.notify_all();
    }

    Event Wait() {
        std::unique_lock guard(eventLock);
        auto posted = [this] { return quitEvent || playEvent || stopEvent || addEvent || pollEvent; };
        if (timing.timedPolls)
            eventSignal.wait_for(guard, timing.pollInterval, posted);
        else
            eventSignal.wait(guard, posted);
        if (quitEvent) return Event::Quit;
        for (auto [flag, event] : {std::pair{&Shared::playEvent, Event::Play}, std::pair{&Shared::stopEvent, Event::Stop},
                                   std::pair{&Shared::addEvent, Event::Add}, std::pair{&Shared::pollEvent, Event::Timeout}}) {
            if (this->*flag) {
                this->*flag = false;
                return event;
            }
        }
        return Event::Timeout;
    }
};

OMusic::OMusic(std::unique_ptr<MidiPlayer> device, MusicTiming timing)
    : shared(std::make_shared<Shared>()), savedMixerVolume(mixer.GetVolume()) {
    shared->timing = timing;
    shared->pendingDevice = std::move(device);
    thread = std::thread(Worker, shared);
}

OMusic::~OMusic() {
    shared->Signal(&Shared::quitEvent);
    bool ended;
    {
        std::unique_lock guard(shared->lock);
        ended = shared->trackTaken.wait_for(guard, shared->timing.pollInterval, [this] { return shared->finished; });
    }
    if (ended) {
        thread.join();
    } else {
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

void OMusic::Worker(std::shared_ptr<Shared> shared) {
    Random::Seed(shared->timing.seed.value_or(static_cast<uint32_t>(std::time(nullptr))));
    Random::Next();
    std::unique_ptr<MidiPlayer>& device = shared->device;
    std::map<int, std::string>& playList = shared->playList;
    device = std::make_unique<SilentMidiPlayer>();

    auto randomIndex = [&]() -> std::optional<int> {
        if (playList.empty()) return std::nullopt;
        auto entry = playList.begin();
        std::advance(entry, Random::Next() % static_cast<int>(playList.size()));
        return entry->first;
    };
    auto play = [&](std::optional<int> index) {
        device->CloseAndWait();
        if (index == RandomTrack) index = randomIndex();
        auto track = index ? playList.find(*index) : playList.end();
        if (track == playList.end()) return;
        device->Close();
        device->Open(track->second);
        device->Play();
    };

    for (;;) {
        Event event = shared->Wait();
        std::unique_lock guard(shared->lock);
        if (shared->pendingDevice) {
            device = std::move(shared->pendingDevice);
            // The end of a track is polled at once instead of at the next timed poll.
            Shared* raw = shared.get();
            device->SetEndNotice([raw] { raw->Signal(&Shared::pollEvent); });
        }
        switch (event) {
            case Event::Quit:
                guard.unlock();
                device->Close();
                device.reset();
                guard.lock();
                shared->finished = true;
                shared->trackTaken.notify_all();
                return;
            case Event::Play: {
                int index = shared->argument;
                guard.unlock();
                play(index);
                break;
            }
            case Event::Stop:
                guard.unlock();
                device->CloseAndWait();
                break;
            case Event::Add:
                playList[shared->argument] = shared->pendingPath;
                shared->argument = -1;
                shared->trackTaken.notify_all();
                break;
            case Event::Timeout: {
                guard.unlock();
                std::string mode;
                if (!device->QueryMode(mode) || StartsWithNoCase(mode, "play") || StartsWithNoCase(mode, "pause")) break;
                guard.lock();
                bool next = shared->autoNext;
                guard.unlock();
                // The next index stays local: the shared argument may hold a track being added.
                if (next) play(randomIndex());
                break;
            }
        }
    }
}

}  // namespace rubello
