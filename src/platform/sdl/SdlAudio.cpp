// Audio of the SDL back end: SDL2_mixer channels for effects, SDL2_mixer music with FluidSynth
// and a General MIDI soundfont for MIDI.
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "common/settings_defaults.h"
#include "platform/VolumeLines.h"
#include "platform/bounded_call.h"

namespace rubello {

int MixVolumeFromAttenuation(int hundredths) {
    if (hundredths >= 0) return MIX_MAX_VOLUME;
    double amplitude = std::pow(10.0, hundredths / 2000.0);
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * amplitude));
}

// The open mixer. Channel 0 is the fallback player's voice; every effect buffer gets a channel
// of its own.
class SdlAudio::Session {
public:
    static std::shared_ptr<Session> Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "Rubello: no sound (%s)\n", SDL_GetError());
            return nullptr;
        }
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            std::fprintf(stderr, "Rubello: no sound (%s)\n", Mix_GetError());
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        auto session = std::shared_ptr<Session>(new Session());
        std::string font = SdlAudio::SoundFontPath();
        std::error_code ec;
        session->midiReady = std::filesystem::is_regular_file(font, ec) && Mix_SetSoundFonts(font.c_str()) != 0;
        if (!session->midiReady) std::fprintf(stderr, "Rubello: no music (soundfont %s not found)\n", font.c_str());
        Mix_AllocateChannels(1);
        session->channelCount = 1;
        Session* raw = session.get();
        session->listener = VolumeLines::AddListener([raw](int) { raw->ApplyLines(); });
        session->ApplyLines();
        return session;
    }

    ~Session() {
        VolumeLines::RemoveListener(listener);
        // Closing waits for the device's thread, which a stalled output (a sound server that
        // stopped reading) blocks for good: the close gets a bounded time, so the program ends.
        RunWithin(CloseLimit, [] {
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            Mix_CloseAudio();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
        });
    }

    static constexpr std::chrono::milliseconds CloseLimit{1000};

    bool MidiReady() const { return midiReady; }

    int AcquireChannel() {
        std::lock_guard guard(lock);
        int channel;
        if (!freeChannels.empty()) {
            channel = freeChannels.back();
            freeChannels.pop_back();
        } else {
            channel = channelCount++;
            Mix_AllocateChannels(channelCount);
        }
        Mix_Volume(channel, EffectsVolume());
        return channel;
    }

    void ReleaseChannel(int channel) {
        Mix_HaltChannel(channel);
        std::lock_guard guard(lock);
        freeChannels.push_back(channel);
    }

private:
    Session() = default;

    static int EffectsVolume() { return static_cast<int>(std::lround(MIX_MAX_VOLUME * VolumeLines::Gain(EffectsLine))); }

    void ApplyLines() {
        Mix_Volume(-1, EffectsVolume());
        Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * VolumeLines::Gain(MusicLine))));
    }

    std::mutex lock;
    std::vector<int> freeChannels;
    int channelCount = 0;
    int listener = 0;
    bool midiReady = false;
};

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

ChunkPtr ChunkFromImage(const uint8_t* image, size_t size) {
    SDL_RWops* rw = SDL_RWFromConstMem(image, static_cast<int>(size));
    return ChunkPtr(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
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

class SdlSoundBuffer : public SoundBuffer {
public:
    SdlSoundBuffer(std::shared_ptr<SdlAudio::Session> session, const WaveFormat& format, uint32_t size)
        : session(std::move(session)), format(format), size(size), channel(this->session->AcquireChannel()) {}
    ~SdlSoundBuffer() override {
        session->ReleaseChannel(channel);
        chunk.reset();
    }

    bool Fill(const uint8_t* samples, uint32_t count) override {
        if (count != size) return false;
        std::vector<uint8_t> image = CanonicalWave(format, samples, count);
        ChunkPtr fresh = ChunkFromImage(image.data(), image.size());
        if (!fresh) return false;
        Mix_HaltChannel(channel);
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
        if (PlayingOwnChunk()) Mix_PlayChannel(channel, chunk.get(), 0);
    }
    void Play() override {
        if (chunk && !PlayingOwnChunk()) Mix_PlayChannel(channel, chunk.get(), 0);
    }

private:
    bool PlayingOwnChunk() const {
        return chunk && Mix_Playing(channel) && Mix_GetChunk(channel) == chunk.get();
    }

    std::shared_ptr<SdlAudio::Session> session;
    WaveFormat format;
    uint32_t size;
    int channel;
    int volume = MIX_MAX_VOLUME;
    ChunkPtr chunk;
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
    explicit SdlWavePlayer(std::shared_ptr<SdlAudio::Session> session) : session(std::move(session)) {}
    ~SdlWavePlayer() override {
        if (session) Mix_HaltChannel(0);
    }

    bool PlayImage(const uint8_t* image, size_t size, bool noStop) override {
        if (!session || (noStop && Mix_Playing(0))) return false;
        ChunkPtr fresh = ChunkFromImage(image, size);
        if (!fresh) return false;
        Mix_HaltChannel(0);
        current = std::move(fresh);
        return Mix_PlayChannel(0, current.get(), 0) == 0;
    }

private:
    std::shared_ptr<SdlAudio::Session> session;
    ChunkPtr current;
};

class SdlMidiPlayer : public MidiPlayer {
public:
    explicit SdlMidiPlayer(std::shared_ptr<SdlAudio::Session> session) : session(std::move(session)) {}
    ~SdlMidiPlayer() override { Close(); }

    void CloseAndWait() override { Close(); }
    void Close() override {
        if (!music) return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
    bool Open(const std::string& path) override {
        if (!session || !session->MidiReady() || music) return false;
        music = Mix_LoadMUS(path.c_str());
        return music != nullptr;
    }
    bool Play() override { return music && Mix_PlayMusic(music, 1) == 0; }
    bool QueryMode(std::string& mode) override {
        if (!music) return false;
        mode = Mix_PausedMusic() ? "paused" : Mix_PlayingMusic() ? "playing" : "stopped";
        return true;
    }

private:
    std::shared_ptr<SdlAudio::Session> session;
    Mix_Music* music = nullptr;
};

}  // namespace

SdlAudio::SdlAudio() = default;

SdlAudio::~SdlAudio() = default;

std::string SdlAudio::SoundFontPath() {
    const char* env = std::getenv("RUBELLO_SOUNDFONT");
    return env && env[0] ? env : defaults::SoundFontPath;
}

std::shared_ptr<SdlAudio::Session> SdlAudio::Open() {
    if (!tried) {
        tried = true;
        session = Session::Open();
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

}  // namespace rubello
