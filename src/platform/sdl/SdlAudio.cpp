// Audio of the SDL back end: SDL2_mixer channels for effects, SDL2_mixer music with FluidSynth
// and a General MIDI soundfont for MIDI.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "common/file_io.h"
#include "common/file_limits.h"
#include "common/settings_defaults.h"
#include "platform/AudioIdle.h"
#include "platform/AudioRest.h"
#include "platform/MixLimiter.h"
#include "platform/SampleFade.h"
#include "platform/VolumeLines.h"
#include "platform/bounded_call.h"
#include "platform/midi_length.h"

namespace rubello {

int MixVolumeFromAttenuation(int hundredths) {
    if (hundredths >= 0) return MIX_MAX_VOLUME;
    double amplitude = std::pow(10.0, hundredths / 2000.0);
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * amplitude));
}

namespace {

// Told, on the audio thread, when the music has played to its end: by SDL_mixer's hook, or by the
// session's music clock when the piece's last event has sounded.
struct MusicEnd {
    std::mutex lock;
    std::function<void()> notice;
};

MusicEnd& TheMusicEnd() {
    static MusicEnd end;
    return end;
}

void SDLCALL MusicFinished() {
    MusicEnd& end = TheMusicEnd();
    std::lock_guard guard(end.lock);
    if (end.notice) end.notice();
}

}  // namespace

namespace {

// Every call into the mixer from the game's threads holds this lock, and so does the closing
// of a resting device: the mixer frees its channels on a close.
std::recursive_mutex& MixerLock() {
    static std::recursive_mutex lock;
    return lock;
}

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The open mixer: every effect buffer and the fallback player get channels of their own. The
// device rests (paused, mixing nothing) while nothing can sound, and wakes when a sound starts.
// Where it may, a device that has rested for a while closes, ending its thread, and opens again
// for the next sound or load.
class SdlAudio::Session {
public:
    static std::shared_ptr<Session> Open(DeviceRest rest) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            (void)std::fprintf(stderr, "Rubello: no sound (%s)\n", SDL_GetError());
            return nullptr;
        }
        const bool midiDecoder = (Mix_Init(MIX_INIT_MID) & MIX_INIT_MID) != 0;
        if (!OpenMixer()) {
            (void)std::fprintf(stderr, "Rubello: no sound (%s)\n", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto session = std::shared_ptr<Session>(new Session(rest));
        std::string font = SdlAudio::SoundFontPath();
        std::error_code ec;
        session->midiReady = midiDecoder && std::filesystem::is_regular_file(font, ec) && Mix_SetSoundFonts(font.c_str()) != 0;
        session->soundFont = font;
        if (midiDecoder && !session->midiReady) (void)std::fprintf(stderr, "Rubello: no music (soundfont %s not found)\n", font.c_str());
        Session* raw = session.get();
        session->listener = VolumeLines::AddListener([raw](int) {
            std::lock_guard hold(MixerLock());
            raw->ApplyLines();
        });
        {
            std::lock_guard hold(MixerLock());
            session->Configure();
        }
        if (rest == DeviceRest::PauseThenClose) {
            session->closer = std::thread([raw] {
                raw->CloseWhileResting();
                // SDL keeps a thread's error text until told: only its own threads free it.
                SDL_TLSCleanup();
            });
        }
        return session;
    }

    ~Session() {
        StopCloser();
        VolumeLines::RemoveListener(listener);
        std::lock_guard hold(MixerLock());
        if (idle.IsClosed()) {
            // A close that never finished leaves the mixer to its stuck thread.
            if (lost) return;
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
            return;
        }
        // Closing waits for the device's thread, which a stalled output (a sound server that
        // stopped reading) blocks for good: the close gets a bounded time, so the program ends.
        RunWithin(CloseLimit, [] {
            Mix_SetPostMix(nullptr, nullptr);
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        });
    }

    static constexpr std::chrono::milliseconds CloseLimit{1000};
    // A sound cut off while it is heard fades out over this time.
    static constexpr int FadeMs = 4;
    // Whole silent blocks mixed, with nothing playing, before the device rests.
    static constexpr int QuietBlocksBeforeRest = 2;
    // How long a device rests before it closes.
    static constexpr int64_t RestBeforeCloseMs = 1000;

    // Holds the mixer for one call of the game's threads. With `needDevice` (a sound starts, or
    // a load converts to the device's format) a closed device opens again first.
    std::unique_lock<std::recursive_mutex> Hold(bool needDevice) {
        std::unique_lock hold(MixerLock());
        if (needDevice && idle.IsClosed() && !lost) Reopen();
        return hold;
    }

    // True when the track can play: MIDI needs the soundfont, other formats nothing more.
    bool CanPlay(const std::string& path) const { return !IsMidi(path) || midiReady; }
    static bool IsMidi(const std::string& path) {
        std::string extension = std::filesystem::path(path).extension().string();
        for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return extension == ".mid";
    }
    // Frames of a cut's fade; 0 where the device's samples are not 16-bit (cuts are then hard).
    int FadeFrames() const { return fadeFrames; }
    // Counts the blocks mixed so far: a channel started since the last count has not been heard.
    uint64_t MixedBlocks() const { return mixedBlocks.load(); }
    // The loudest output of the last blocks; 0 where the limiter does not run.
    int RecentPeak() const { return limiter ? limiter->RecentPeak() : 0; }

    int AcquireChannel() {
        std::lock_guard hold(MixerLock());
        int channel;
        if (!freeChannels.empty()) {
            channel = freeChannels.back();
            freeChannels.pop_back();
        } else {
            channel = channelCount++;
            // A closed mixer gets its channels back when it opens again.
            if (!idle.IsClosed()) Mix_AllocateChannels(channelCount);
        }
        Mix_Volume(channel, EffectsVolume());
        return channel;
    }

    void ReleaseChannel(int channel) {
        std::lock_guard hold(MixerLock());
        Mix_HaltChannel(channel);
        freeChannels.push_back(channel);
    }

    // Starts the music's own clock as the music starts; `seconds` is where its last event lies
    // (0: unknown, only the synthesizer tells the end). The synthesizer holds a piece open until
    // its last voice has died away and two seconds more; the piece counts as ended at its last
    // event instead, where our pieces have faded to silence.
    void StartMusicClock(double seconds) {
        musicFrames = 0;
        musicEndFrames = seconds > 0 ? static_cast<int64_t>(seconds * rate) : 0;
        musicEndTold = false;
    }
    // The piece's last event has sounded.
    bool MusicPastEnd() const {
        const int64_t end = musicEndFrames.load();
        return end > 0 && musicFrames.load() >= end;
    }

    // While held, no block is mixed (the mixer's own calls inside may lock again).
    void LockMixing() {
        if (device != 0) SDL_LockAudioDevice(device);
    }
    void UnlockMixing() {
        if (device != 0) SDL_UnlockAudioDevice(device);
    }

    // Called right after a channel or the music was started: a resting device resumes. The
    // start took the mixer's lock, so a block that decided to rest was mixed before it.
    void Wake() {
        {
            std::lock_guard guard(restLock);
            idle.Woken();
        }
        if (rest.Wake() && device != 0) SDL_PauseAudioDevice(device, 0);
    }

    // Applies a fade to a channel's samples as they are mixed (`arg` is its SampleFade).
    static void SDLCALL FadeEffect(int, void* stream, int length, void* arg) {
        const int channels = deviceChannels.load();
        if (channels <= 0) return;
        const int frames = length / (2 * channels);
        static_cast<SampleFade*>(arg)->Apply(static_cast<int16_t*>(stream), frames, channels);
    }

private:
    explicit Session(DeviceRest rest)
        : idle(rest == DeviceRest::PauseThenClose ? std::optional<int64_t>(RestBeforeCloseMs) : std::nullopt) {}

    static bool OpenMixer() { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; }

    // Sets up the freshly opened mixer: its format, the limiter, the channels, the volumes and
    // the hook after each mixed block (last: until then the blocks mix silence).
    void Configure() {
        int channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels > 0) {
            fadeFrames = rate * FadeMs / 1000;
            deviceChannels = channels;
        }
        frameBytes = std::max(1, channels * int(SDL_AUDIO_BITSIZE(format) / 8));
        if (format == AUDIO_S16SYS && channels > 0) {
            limiter.emplace(rate, channels);
        } else {
            limiter.reset();
        }
        device = MixerDevice();
        Mix_AllocateChannels(channelCount);
        ApplyLines();
        Mix_SetPostMix(AfterMix, this);
    }

    // SDL_mixer keeps its device's id to itself. It is the one audio device the game opens, and
    // it is running right after the mixer opened it.
    static SDL_AudioDeviceID MixerDevice() {
        for (SDL_AudioDeviceID id = 1; id < 64; ++id)
            if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
        return 0;
    }

    // With the mixer held. A device that does not open stays closed; the next sound tries again.
    void Reopen() {
        if (!OpenMixer()) return;
        // The mixer's close forgets the soundfont too.
        if (midiReady) Mix_SetSoundFonts(soundFont.c_str());
        Configure();
        rest.Wake();
        std::lock_guard guard(restLock);
        idle.Woken();
    }

    // The closer's thread: sleeps until the device rests, closes it once it has rested long
    // enough, unless a sound came first.
    void CloseWhileResting() {
        std::unique_lock guard(restLock);
        while (!stopping) {
            const std::optional<int64_t> in = idle.CloseIn(SteadyMs());
            if (!in) {
                restSignal.wait(guard);
            } else if (*in > 0) {
                restSignal.wait_for(guard, std::chrono::milliseconds(*in));
            } else {
                guard.unlock();
                CloseResting();
                guard.lock();
            }
        }
    }

    void CloseResting() {
        std::lock_guard hold(MixerLock());
        {
            std::lock_guard guard(restLock);
            if (idle.CloseIn(SteadyMs()) != std::optional<int64_t>(0)) return;
        }
        Mix_SetPostMix(nullptr, nullptr);
        // The mixer's close frees its channels but keeps their count: with none, calls on a
        // closed mixer find no channel instead of freed memory.
        Mix_AllocateChannels(0);
        const bool closed = RunWithin(CloseLimit, [] {
            Mix_CloseAudio();
            SDL_TLSCleanup();
        });
        device = 0;
        lost = !closed;
        std::lock_guard guard(restLock);
        idle.Closed();
    }

    void StopCloser() {
        if (!closer.joinable()) return;
        {
            std::lock_guard guard(restLock);
            stopping = true;
        }
        restSignal.notify_all();
        closer.join();
    }

    // On the audio thread, after every mixed block (the mixer's lock is held).
    static void SDLCALL AfterMix(void* arg, Uint8* stream, int length) {
        auto* session = static_cast<Session*>(arg);
        session->mixedBlocks.fetch_add(1);
        if (session->limiter) session->limiter->Apply(reinterpret_cast<int16_t*>(stream), length / session->frameBytes);
        bool silent = true;
        for (int i = 0; i < length && silent; ++i) silent = stream[i] == 0;
        const bool music = Mix_PlayingMusic() != 0;
        if (music) session->TickMusicClock(length);
        const bool sounding = music || Mix_Playing(-1) > 0;
        if (session->rest.AfterBlock(sounding, silent) && session->device != 0) {
            SDL_PauseAudioDevice(session->device, 1);
            {
                std::lock_guard guard(session->restLock);
                session->idle.Rested(SteadyMs());
            }
            session->restSignal.notify_one();
        }
    }

    void TickMusicClock(int bytes) {
        musicFrames += bytes / frameBytes;
        if (MusicPastEnd() && !musicEndTold.exchange(true)) MusicFinished();
    }

    static int EffectsVolume() { return static_cast<int>(std::lround(MIX_MAX_VOLUME * VolumeLines::Gain(EffectsLine))); }

    // Where the limiter brings the mix back to its level, every voice is mixed at 1 / Headroom.
    void ApplyLines() {
        const int headroom = limiter ? MixLimiter::Headroom : 1;
        Mix_MasterVolume(MIX_MAX_VOLUME / headroom);
        // The mixer averages the old volumes over its channels: with none it divides by zero.
        if (Mix_AllocateChannels(-1) > 0) Mix_Volume(-1, EffectsVolume());
        Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * VolumeLines::Gain(MusicLine) / headroom)));
    }

    static inline std::atomic<int> deviceChannels{0};

    std::vector<int> freeChannels;
    int channelCount = 0;
    int listener = 0;
    bool midiReady = false;
    std::string soundFont;
    int fadeFrames = 0;
    SDL_AudioDeviceID device = 0;
    std::atomic<uint64_t> mixedBlocks{0};
    AudioRest rest{QuietBlocksBeforeRest};
    std::optional<MixLimiter> limiter;
    int rate = 44100;
    int frameBytes = 4;
    std::atomic<int64_t> musicFrames{0};
    std::atomic<int64_t> musicEndFrames{0};
    std::atomic<bool> musicEndTold{false};
    // Guards `idle` and `stopping`, between the game's threads, the audio thread and the closer.
    std::mutex restLock;
    std::condition_variable restSignal;
    AudioIdle idle;
    bool stopping = false;
    // A close that did not finish in time: the mixer is left alone from then on.
    bool lost = false;
    std::thread closer;
};

namespace {

using ChunkPtr = std::shared_ptr<Mix_Chunk>;

void FreeChunk(Mix_Chunk* chunk) {
    std::lock_guard hold(MixerLock());
    Mix_FreeChunk(chunk);
}

// Converts to the device's format: the caller holds the mixer with its device open.
ChunkPtr ChunkFromImage(const uint8_t* image, size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(image, static_cast<int>(size));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    return chunk ? ChunkPtr(chunk, FreeChunk) : nullptr;
}

void Put16(std::vector<uint8_t>& out, size_t at, uint16_t v) { std::memcpy(out.data() + at, &v, 2); }
void Put32(std::vector<uint8_t>& out, size_t at, uint32_t v) { std::memcpy(out.data() + at, &v, 4); }

// A canonical 44-byte wave header in front of the samples, so SDL converts them to the device.
std::vector<uint8_t> CanonicalWave(const WaveFormat& f, const uint8_t* samples, uint32_t size) {
    std::vector<uint8_t> image(44 + size_t(size));
    std::memcpy(image.data(), "RIFF", 4);
    Put32(image, 4, 36 + size);
    std::memcpy(image.data() + 8, "WAVEfmt ", 8);
    Put32(image, 16, 16);
    Put16(image, 20, f.formatTag);
    Put16(image, 22, f.channels);
    Put32(image, 24, f.sampleRate);
    Put32(image, 28, f.byteRate);
    Put16(image, 32, f.blockAlign);
    Put16(image, 34, f.bitsPerSample);
    std::memcpy(image.data() + 36, "data", 4);
    Put32(image, 40, size);
    if (size > 0) std::memcpy(image.data() + 44, samples, size);
    return image;
}

// One voice that plays a chunk from its start. A start while the voice is heard does not cut
// the wave: the sound playing fades out on its channel while the new one starts on another.
class FadingVoice {
public:
    explicit FadingVoice(std::shared_ptr<SdlAudio::Session> session) : session(std::move(session)) {
        for (Channel& channel : channels) channel.id = this->session->AcquireChannel();
    }
    ~FadingVoice() {
        auto hold = session->Hold(false);
        for (Channel& channel : channels) {
            Mix_UnregisterAllEffects(channel.id);
            session->ReleaseChannel(channel.id);
        }
    }
    FadingVoice(const FadingVoice&) = delete;
    FadingVoice& operator=(const FadingVoice&) = delete;

    void Start(ChunkPtr chunk) {
        auto hold = session->Hold(true);
        session->LockMixing();
        Channel& now = channels[current];
        // A start since the last mixed block has not been heard yet: it just starts again.
        if (Heard(now) && session->MixedBlocks() != now.startedAt) {
            FadeOut(now);
            current = Quietest();
        }
        Play(channels[current], std::move(chunk));
        session->UnlockMixing();
        session->Wake();
    }

    std::unique_lock<std::recursive_mutex> Hold(bool needDevice) { return session->Hold(needDevice); }

    // The voice plays `chunk` and is heard (not fading out).
    bool Plays(const Mix_Chunk* chunk) const {
        auto hold = session->Hold(false);
        const Channel& now = channels[current];
        return Heard(now) && Mix_GetChunk(now.id) == chunk;
    }
    bool Busy() const {
        auto hold = session->Hold(false);
        return Heard(channels[current]);
    }

    void Halt() {
        auto hold = session->Hold(false);
        for (Channel& channel : channels) {
            Mix_HaltChannel(channel.id);
            channel.chunk.reset();
            channel.fading = false;
        }
    }

private:
    // Two channels are enough while a fade is shorter than a mixed block; the third covers a
    // device that mixes in shorter blocks.
    static constexpr size_t ChannelCount = 3;

    struct Channel {
        int id = 0;
        ChunkPtr chunk;  // kept alive while the channel may still mix it
        SampleFade fade;
        bool fading = false;
        uint64_t startedAt = 0;
        uint64_t fadedAt = 0;
    };

    static bool Heard(const Channel& channel) { return !channel.fading && Mix_Playing(channel.id) != 0; }

    void FadeOut(Channel& channel) {
        channel.fade.Start(session->FadeFrames());
        channel.fading = true;
        channel.fadedAt = session->MixedBlocks();
        if (session->FadeFrames() == 0 || Mix_RegisterEffect(channel.id, SdlAudio::Session::FadeEffect, nullptr, &channel.fade) == 0)
            Mix_HaltChannel(channel.id);
    }

    // A channel of this voice that is silent: idle, or faded out; else the longest fading.
    size_t Quietest() const {
        size_t best = current;
        for (size_t i = 0; i < ChannelCount; ++i) {
            if (i == current) continue;
            const Channel& channel = channels[i];
            if (Mix_Playing(channel.id) == 0 || channel.fade.Finished()) return i;
            if (best == current || channel.fadedAt < channels[best].fadedAt) best = i;
        }
        return best;
    }

    void Play(Channel& channel, ChunkPtr chunk) {
        Mix_UnregisterAllEffects(channel.id);
        channel.fading = false;
        channel.startedAt = session->MixedBlocks();
        Mix_PlayChannel(channel.id, chunk.get(), 0);
        channel.chunk = std::move(chunk);
    }

    std::shared_ptr<SdlAudio::Session> session;
    std::array<Channel, ChannelCount> channels;
    size_t current = 0;
};

class SdlSoundBuffer : public SoundBuffer {
public:
    SdlSoundBuffer(std::shared_ptr<SdlAudio::Session> session, const WaveFormat& format, uint32_t size)
        : format(format), size(size), voice(std::move(session)) {}
    ~SdlSoundBuffer() override { voice.Halt(); }

    bool Fill(const uint8_t* samples, uint32_t count) override {
        if (count != size) return false;
        std::vector<uint8_t> image = CanonicalWave(format, samples, count);
        auto hold = voice.Hold(true);
        ChunkPtr fresh = ChunkFromImage(image.data(), image.size());
        if (!fresh) return false;
        voice.Halt();
        chunk = std::move(fresh);
        Mix_VolumeChunk(chunk.get(), volume);
        return true;
    }
    bool IsLost() const override { return false; }
    bool Restore() override { return true; }
    void SetVolume(int hundredths) override {
        volume = MixVolumeFromAttenuation(hundredths);
        if (chunk) Mix_VolumeChunk(chunk.get(), volume);
    }
    void Rewind() override {
        if (chunk && voice.Plays(chunk.get())) voice.Start(chunk);
    }
    void Play() override {
        if (chunk && !voice.Plays(chunk.get())) voice.Start(chunk);
    }

private:
    WaveFormat format;
    uint32_t size;
    int volume = MIX_MAX_VOLUME;
    ChunkPtr chunk;
    FadingVoice voice;
};

class SdlSoundDevice : public SoundDevice {
public:
    explicit SdlSoundDevice(std::shared_ptr<SdlAudio::Session> session) : session(std::move(session)) {}

    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat& format, uint32_t size) override {
        bool pcm = format.formatTag == 1 && (format.bitsPerSample == 8 || format.bitsPerSample == 16);
        if (!pcm || format.channels == 0 || format.channels > 2 || format.sampleRate == 0 || size == 0) {
            return nullptr;
        }
        return std::make_unique<SdlSoundBuffer>(session, format, size);
    }

private:
    std::shared_ptr<SdlAudio::Session> session;
};

class SdlWavePlayer : public WavePlayer {
public:
    explicit SdlWavePlayer(std::shared_ptr<SdlAudio::Session> session) {
        if (session) voice = std::make_unique<FadingVoice>(std::move(session));
    }
    ~SdlWavePlayer() override {
        if (voice) voice->Halt();
    }

    bool PlayImage(const uint8_t* image, size_t size, bool noStop) override {
        if (!voice) return false;
        auto hold = voice->Hold(true);
        if (noStop && voice->Busy()) return false;
        ChunkPtr fresh = ChunkFromImage(image, size);
        if (!fresh) return false;
        voice->Start(std::move(fresh));
        return voice->Busy();
    }

private:
    std::unique_ptr<FadingVoice> voice;
};

// The game has one MIDI player at a time; its end notice is the one SDL_mixer's hook calls.
class SdlMidiPlayer : public MidiPlayer {
public:
    explicit SdlMidiPlayer(std::shared_ptr<SdlAudio::Session> session) : session(std::move(session)) {}
    ~SdlMidiPlayer() override {
        Close();
        if (noticeSet) SetEndNotice(nullptr);
    }

    void CloseAndWait() override { Close(); }
    void Close() override {
        if (!music) return;
        auto hold = session->Hold(false);
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    bool Open(const std::string& path) override {
        if (!session || music || !session->CanPlay(path)) return false;
        // A MIDI piece ends at its last event; other formats end where their data does.
        std::vector<uint8_t> file;
        seconds = SdlAudio::Session::IsMidi(path) && ReadWholeFile(path, file, MaxMidiFileSize) ? MidiLengthSeconds(file.data(), file.size()) : -1;
        auto hold = session->Hold(true);
        music = Mix_LoadMUS(path.c_str());
        return music != nullptr;
    }
    bool Play() override {
        if (!music) return false;
        auto hold = session->Hold(true);
        session->LockMixing();
        const bool started = Mix_PlayMusic(music, 1) == 0;
        if (started) session->StartMusicClock(seconds);
        session->UnlockMixing();
        if (started) session->Wake();
        return started;
    }
    bool QueryMode(std::string& mode) override {
        if (!music) return false;
        auto hold = session->Hold(false);
        const bool playing = Mix_PlayingMusic() != 0 && !session->MusicPastEnd();
        mode = Mix_PausedMusic() ? "paused" : playing ? "playing" : "stopped";
        return true;
    }
    void SetEndNotice(const std::function<void()>& notice) override {
        if (!session) return;
        MusicEnd& end = TheMusicEnd();
        {
            std::lock_guard guard(end.lock);
            end.notice = notice;
        }
        noticeSet = true;
        Mix_HookMusicFinished(MusicFinished);
    }

private:
    std::shared_ptr<SdlAudio::Session> session;
    Mix_Music* music = nullptr;
    double seconds = -1;  // where the open track's last event lies
    bool noticeSet = false;
};

}  // namespace

SdlAudio::SdlAudio(DeviceRest rest) : rest(rest) {}

SdlAudio::~SdlAudio() = default;

std::string SdlAudio::SoundFontPath() {
    const char* env = std::getenv("RUBELLO_SOUNDFONT");
    return env && env[0] ? env : defaults::SoundFontPath;
}

std::shared_ptr<SdlAudio::Session> SdlAudio::Open() {
    if (!tried) {
        tried = true;
        session = Session::Open(rest);
    }
    return session;
}

std::unique_ptr<SoundDevice> SdlAudio::CreateSoundDevice() {
    auto open = Open();
    if (!open) return nullptr;
    return std::make_unique<SdlSoundDevice>(open);
}

WavePlayer& SdlAudio::Player() {
    if (!player) player = std::make_unique<SdlWavePlayer>(Open());
    return *player;
}

std::unique_ptr<MidiPlayer> SdlAudio::CreateMidiPlayer() { return std::make_unique<SdlMidiPlayer>(Open()); }

SdlAudio::Output SdlAudio::MixedOutput() const {
    if (!session) return {};
    return {session->MixedBlocks(), session->RecentPeak()};
}

}  // namespace rubello
