// Audio devices of the headless back end: they keep time on the virtual clock and record what
// was asked of them.
#include "platform/headless/HeadlessAudio.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace rubello {

// Every device, buffer, voice and MIDI player holds a shared_ptr to this, so the records stay
// readable by tests after those objects are gone; lock guards the vectors and the player and MIDI
// state.
struct HeadlessAudio::Shared {
    ClockFunction clock;
    mutable std::mutex lock;
    std::vector<std::shared_ptr<BufferRecord>> buffers;
    std::vector<PlayerRecord> playerRequests;
    // The image the fallback voice last accepted; a playerSize of 0 means none has been accepted
    // yet.
    uint32_t playerStart = 0;
    uint32_t playerDuration = 0;
    size_t playerSize = 0;
    std::vector<std::string> midiCommands;
    std::string midiOpen;
    bool midiPlaying = false;
    std::function<void()> midiEndNotice;
};

// Example: 44100 bytes at 88200 bytes per second last 500 ms; the 64-bit product keeps size × 1000
// from overflowing, and a byte rate of 0 gives 0.
uint32_t BufferRecord::DurationMs() const {
    return format.byteRate == 0 ? 0 : static_cast<uint32_t>(uint64_t(size) * 1000 / format.byteRate);
}

// The unsigned difference stays correct across a clock wrap: started at 0xFFFFFF00 with now 0x40
// gives 0x140 = 320 ms elapsed; a zero duration is never playing.
bool BufferRecord::IsPlaying(uint32_t now) const { return started && now - startTime < DurationMs(); }

class HeadlessAudio::Buffer : public SoundBuffer {
public:
    Buffer(std::shared_ptr<Shared> shared, std::shared_ptr<BufferRecord> record)
        : shared(std::move(shared)), record(std::move(record)) {}
    // The record stays in Shared::buffers and only gets this flag, so a test can see the buffer
    // was released.
    ~Buffer() override {
        std::lock_guard guard(shared->lock);
        record->destroyed = true;
    }

    bool Fill(const uint8_t* samples, uint32_t size) override {
        std::lock_guard guard(shared->lock);
        // A fill must cover the buffer exactly; a lost buffer refuses fills until Restore.
        if (record->lost || size != record->size) return false;
        record->samples.assign(samples, samples + size);
        ++record->fills;
        return true;
    }
    bool IsLost() const override { return record->lost; }
    // Always succeeds and counts the call; the samples of the last fill stay in the record.
    bool Restore() override {
        record->lost = false;
        ++record->restores;
        return true;
    }
    void SetVolume(int hundredths) override { record->volume = hundredths; }
    // A playing buffer restarts from now and records a new start; a stopped one is only marked not
    // started.
    void Rewind() override {
        uint32_t now = shared->clock();
        if (record->IsPlaying(now)) Start(now);
        else record->started = false;
    }
    // Play on a buffer still playing is ignored, so starts lists only playbacks from the first
    // sample; a lost buffer never starts.
    void Play() override {
        uint32_t now = shared->clock();
        if (!record->lost && !record->IsPlaying(now)) Start(now);
    }

private:
    void Start(uint32_t now) {
        record->started = true;
        record->startTime = now;
        record->starts.push_back(now);
    }

    std::shared_ptr<Shared> shared;
    std::shared_ptr<BufferRecord> record;
};

class HeadlessAudio::Device : public SoundDevice {
public:
    explicit Device(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t size) override {
        // Only PCM (format tag 1) with a nonzero channel count, byte rate and size is accepted;
        // anything else gives null.
        if (format.formatTag != 1 || format.channels == 0 || format.byteRate == 0 || size == 0) return nullptr;
        auto record = std::make_shared<BufferRecord>();
        record->format = format;
        record->size = size;
        std::lock_guard guard(shared->lock);
        // Records are never removed, so the count plus one gives ids in creation order from 1.
        record->id = static_cast<int>(shared->buffers.size()) + 1;
        shared->buffers.push_back(record);
        return std::make_unique<Buffer>(shared, record);
    }

private:
    std::shared_ptr<Shared> shared;
};

class HeadlessAudio::SharedVoice : public WavePlayer {
public:
    explicit SharedVoice(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    // One voice shared by every caller: each request is recorded; it is refused when shorter than
    // a 44-byte header or when noStop is set while the last image still sounds, and otherwise
    // replaces that image.
    bool PlayImage(const uint8_t* image, size_t size, bool noStop) override {
        uint32_t now = shared->clock();
        std::lock_guard guard(shared->lock);
        bool busy = shared->playerSize != 0 && now - shared->playerStart < shared->playerDuration;
        bool accepted = size >= 44 && !(noStop && busy);
        shared->playerRequests.push_back({now, size, noStop, accepted});
        if (!accepted) return false;
        uint32_t byteRate = 0;
        uint32_t dataSize = 0;
        // Byte rate sits at offset 28 and data size at 40 of a 44-byte WAV header, read in host
        // byte order; 88200 and 44100 keep the voice busy for 500 ms.
        std::memcpy(&byteRate, image + 28, 4);
        std::memcpy(&dataSize, image + 40, 4);
        shared->playerStart = now;
        shared->playerDuration = byteRate == 0 ? 0 : static_cast<uint32_t>(uint64_t(dataSize) * 1000 / byteRate);
        shared->playerSize = size;
        return true;
    }

private:
    std::shared_ptr<Shared> shared;
};

class HeadlessAudio::Midi : public MidiPlayer {
public:
    explicit Midi(std::shared_ptr<Shared> shared) : shared(std::move(shared)) {}

    void CloseAndWait() override { CloseAs("close wait"); }
    void Close() override { CloseAs("close"); }
    // The command is logged before the checks, so failed opens show too; opening fails while any
    // player's track is open, since the state is shared, or when the path is not a regular file.
    bool Open(const std::string& path) override {
        std::lock_guard guard(shared->lock);
        shared->midiCommands.push_back("open " + path);
        std::error_code ec;
        if (!shared->midiOpen.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
        shared->midiOpen = path;
        shared->midiPlaying = false;
        return true;
    }
    // Logged even when it fails for want of an open track.
    bool Play() override {
        std::lock_guard guard(shared->lock);
        shared->midiCommands.push_back("play");
        if (shared->midiOpen.empty()) return false;
        shared->midiPlaying = true;
        return true;
    }
    // mode is written only on success.
    bool QueryMode(std::string& mode) override {
        std::lock_guard guard(shared->lock);
        shared->midiCommands.push_back("status");
        if (shared->midiOpen.empty()) return false;
        mode = shared->midiPlaying ? "playing" : "stopped";
        return true;
    }
    // One notice for all players created here; a later call replaces it.
    void SetEndNotice(const std::function<void()>& notice) override {
        std::lock_guard guard(shared->lock);
        shared->midiEndNotice = notice;
    }

private:
    // Both closes clear the open track, whether or not one was open.
    void CloseAs(const char* command) {
        std::lock_guard guard(shared->lock);
        shared->midiCommands.push_back(command);
        shared->midiOpen.clear();
        shared->midiPlaying = false;
    }

    std::shared_ptr<Shared> shared;
};

// The voice is built once; every Player() call returns the same one.
HeadlessAudio::HeadlessAudio(ClockFunction clock) : shared(std::make_shared<Shared>()) {
    shared->clock = std::move(clock);
    voice = std::make_unique<SharedVoice>(shared);
}

HeadlessAudio::~HeadlessAudio() = default;

// Checked only at creation; devices made earlier keep working.
std::unique_ptr<SoundDevice> HeadlessAudio::CreateSoundDevice() {
    if (!deviceAvailable) return nullptr;
    return std::make_unique<Device>(shared);
}

WavePlayer& HeadlessAudio::Player() { return *voice; }

std::unique_ptr<MidiPlayer> HeadlessAudio::CreateMidiPlayer() { return std::make_unique<Midi>(shared); }

// Copies of the shared pointers, so a test sees later changes to each record.
std::vector<std::shared_ptr<BufferRecord>> HeadlessAudio::Buffers() const {
    std::lock_guard guard(shared->lock);
    return shared->buffers;
}

std::vector<PlayerRecord> HeadlessAudio::PlayerRequests() const {
    std::lock_guard guard(shared->lock);
    return shared->playerRequests;
}

size_t HeadlessAudio::PlayerCurrentSize() const {
    std::lock_guard guard(shared->lock);
    // The same busy test PlayImage uses, read at the current clock.
    bool busy = shared->playerSize != 0 && shared->clock() - shared->playerStart < shared->playerDuration;
    return busy ? shared->playerSize : 0;
}

std::vector<std::string> HeadlessAudio::MidiCommands() const {
    std::lock_guard guard(shared->lock);
    return shared->midiCommands;
}

void HeadlessAudio::ClearMidiCommands() {
    std::lock_guard guard(shared->lock);
    shared->midiCommands.clear();
}

// The notice is copied under the lock and called after it is released, so it may call back into a
// MIDI player, which takes the same lock.
void HeadlessAudio::EndMidiTrack() {
    std::function<void()> notice;
    {
        std::lock_guard guard(shared->lock);
        shared->midiPlaying = false;
        notice = shared->midiEndNotice;
    }
    if (notice) notice();
}

std::string HeadlessAudio::MidiOpenPath() const {
    std::lock_guard guard(shared->lock);
    return shared->midiOpen;
}

}  // namespace rubello
