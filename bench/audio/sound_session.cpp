// Plays scripted sound sessions through the real mixer and measures what came out
// (scripts/measure-sound runs it):
//   sound_session effects DATA              every effect the game plays, alone, at full effect volume
//   sound_session music DATA SECONDS        the music for SECONDS from a random piece on, at full
//                                           music volume
//   sound_session analyse EFFECTS MUSIC     loudness, levels, clipping, onset steps and gaps
// The sessions write through SDL's disk audio driver (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE):
// 44100 Hz, 16-bit stereo, in real time. Full volume is the volume setting 9 a first run takes.
#include <ebur128.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "common/file_io.h"
#include "platform/VolumeLines.h"
#include "platform/sdl/SdlAudio.h"

namespace rubello {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int Rate = 44100;
constexpr int Channels = 2;
// Below -60 dBFS a sample counts as silence.
constexpr int QuietLevel = 33;
constexpr double QuietGapSeconds = 0.25;

// One item of the effects session: the effect, how many times, how far apart, and how many
// starts at once (the board view starts up to five bursts in one tick).
struct EffectItem {
    const char* name;
    int effect;
    bool restart;
    int steps;
    int every;  // ms between steps
    int perStep;
};

// In the order they play, 1.5 s apart; the analysis finds them again in this order.
const EffectItem EffectScript[] = {
    {"tick (wav/0), one", 0, true, 1, 0, 1},
    {"ticks of moving hearts", 0, true, 12, 20, 1},
    {"options blip (wav/2)", 2, false, 1, 0, 1},
    {"button click (wav/5)", 5, true, 1, 0, 1},
    {"burst (wav/6), one heart", 6, true, 1, 0, 1},
    {"burst of 30 hearts", 6, true, 6, 20, 5},
    {"end of a game (wav/6)", 6, true, 1, 0, 1},
};

int PlayEffects(const std::string& data) {
    SdlAudio audio(DeviceRest::PauseOnly);
    OSound sound;
    if (!sound.Init(&audio, true)) {
        std::fprintf(stderr, "no audio device\n");
        return 3;
    }
    for (int n = 0; n < 10; ++n) sound.LoadWav(n, data + "/wav/" + std::to_string(n) + ".wav");
    sound.SetVolume(VolumeLines::Maximum);
    auto at = Clock::now() + milliseconds(500);
    for (const EffectItem& item : EffectScript) {
        for (int step = 0; step < item.steps; ++step) {
            std::this_thread::sleep_until(at + milliseconds(step * item.every));
            for (int k = 0; k < item.perStep; ++k) sound.Play(item.effect, item.restart);
        }
        at += milliseconds(1500);
    }
    std::this_thread::sleep_until(at);
    return 0;
}

int PlayMusic(const std::string& data, int seconds) {
    SdlAudio audio(DeviceRest::PauseOnly);
    OMusic music(audio.CreateMidiPlayer());
    std::vector<std::string> tracks;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data + "/music", ec))
        if (entry.path().extension() == ".mid") tracks.push_back(entry.path().string());
    std::sort(tracks.begin(), tracks.end());
    for (size_t k = 0; k < tracks.size(); ++k) music.AddTrack(static_cast<int>(k), tracks[k]);
    music.SetVolume(VolumeLines::Maximum);
    music.Play(OMusic::RandomTrack);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    music.Stop();
    return 0;
}

// The recording as interleaved stereo samples.
struct Recording {
    std::vector<int16_t> samples;
    size_t Frames() const { return samples.size() / Channels; }
    int Level(size_t frame) const {
        return std::max(std::abs(int(samples[frame * 2])), std::abs(int(samples[frame * 2 + 1])));
    }
};

bool Load(const std::string& path, Recording& out) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, SIZE_MAX)) return false;
    out.samples.resize(bytes.size() / 2);
    std::memcpy(out.samples.data(), bytes.data(), out.samples.size() * 2);
    return true;
}

double Dbfs(double level) { return level > 0 ? 20 * std::log10(level / 32768.0) : -INFINITY; }

// Stretches of sound separated by at least QuietGapSeconds of silence: [first, last] frames.
std::vector<std::pair<size_t, size_t>> Sounds(const Recording& r) {
    std::vector<std::pair<size_t, size_t>> sounds;
    const size_t gap = size_t(QuietGapSeconds * Rate);
    size_t lastLoud = 0;
    bool inSound = false;
    for (size_t f = 0; f < r.Frames(); ++f) {
        if (r.Level(f) <= QuietLevel) continue;
        if (!inSound || f - lastLoud > gap) sounds.push_back({f, f});
        inSound = true;
        lastLoud = f;
        sounds.back().second = f;
    }
    return sounds;
}

struct Figures {
    double peakDbfs = -INFINITY;
    int clipped = 0;
    double onsetStep = 0;  // largest step between samples in the first 2 ms, % of full scale
    double click = 0;      // largest second difference anywhere, % of full scale
    double loudest400ms = -INFINITY;  // LUFS
};

Figures Measure(const Recording& r, size_t first, size_t last) {
    Figures f;
    ebur128_state* state = ebur128_init(Channels, Rate, EBUR128_MODE_M);
    const size_t from = first > size_t(Rate / 10) ? first - Rate / 10 : 0;
    const size_t to = std::min(r.Frames(), last + size_t(Rate * 4 / 10));
    const size_t block = Rate / 100;
    for (size_t at = from; at < to; at += block) {
        const size_t n = std::min(block, to - at);
        ebur128_add_frames_short(state, &r.samples[at * 2], n);
        double momentary = -HUGE_VAL;
        if (ebur128_loudness_momentary(state, &momentary) == EBUR128_SUCCESS && std::isfinite(momentary))
            f.loudest400ms = std::max(f.loudest400ms, momentary);
    }
    ebur128_destroy(&state);
    int peak = 0;
    for (size_t frame = first; frame <= last; ++frame) {
        for (int c = 0; c < Channels; ++c) {
            const int s = r.samples[frame * 2 + c];
            peak = std::max(peak, std::abs(s));
            if (s >= 32767 || s <= -32768) ++f.clipped;
            if (frame >= first + 2) {
                const int before = r.samples[(frame - 1) * 2 + c], older = r.samples[(frame - 2) * 2 + c];
                f.click = std::max(f.click, std::abs(s - 2 * before + older) / 327.68);
                if (frame < first + size_t(Rate / 500)) f.onsetStep = std::max(f.onsetStep, std::abs(s - before) / 327.68);
            }
        }
    }
    f.peakDbfs = Dbfs(peak);
    return f;
}

int Analyse(const std::string& effectsPath, const std::string& musicPath) {
    Recording effects, music;
    if (!Load(effectsPath, effects) || !Load(musicPath, music)) {
        std::fprintf(stderr, "cannot read the recordings\n");
        return 2;
    }
    ebur128_state* state = ebur128_init(Channels, Rate, EBUR128_MODE_I);
    ebur128_add_frames_short(state, music.samples.data(), music.Frames());
    double integrated = -HUGE_VAL;
    ebur128_loudness_global(state, &integrated);
    ebur128_destroy(&state);
    const auto pieces = Sounds(music);
    Figures whole = pieces.empty() ? Figures{} : Measure(music, pieces.front().first, pieces.back().second);

    std::printf("music: %.1f s recorded, integrated loudness %.1f LUFS, peak %.1f dBFS, %d clipped samples\n",
                double(music.Frames()) / Rate, integrated, whole.peakDbfs, whole.clipped);
    if (!pieces.empty()) std::printf("  first sound after %.2f s\n", double(pieces.front().first) / Rate);
    for (size_t k = 1; k < pieces.size(); ++k) {
        std::printf("  gap: sound ended at %.2f s, next began at %.2f s: %.2f s of silence\n",
                    double(pieces[k - 1].second) / Rate, double(pieces[k].first) / Rate,
                    double(pieces[k].first - pieces[k - 1].second) / Rate);
    }

    const auto sounds = Sounds(effects);
    const size_t expected = std::size(EffectScript);
    if (sounds.size() != expected)
        std::printf("effects: found %zu sounds, the script plays %zu\n", sounds.size(), expected);
    std::printf("effects (at full volume; over the music = loudest 400 ms minus the music's integrated loudness):\n");
    std::printf("  %-28s %9s %8s %9s %10s %8s %7s\n", "", "peak", "clipped", "loudest", "over music", "onset", "click");
    for (size_t k = 0; k < sounds.size(); ++k) {
        const Figures f = Measure(effects, sounds[k].first, sounds[k].second);
        const char* name = sounds.size() == expected ? EffectScript[k].name : "?";
        std::printf("  %-28s %5.1f dBFS %8d %5.1f LUFS %+7.1f dB %6.1f %% %5.1f %%\n", name, f.peakDbfs, f.clipped,
                    f.loudest400ms, f.loudest400ms - integrated, f.onsetStep, f.click);
    }
    std::printf("  onset: largest step between samples in a sound's first 2 ms; click: largest second\n"
                "  difference anywhere in it (a cut waveform shows as a large one); both in %% of full scale\n");
    return 0;
}

}  // namespace
}  // namespace rubello

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "effects" && argc == 3) return rubello::PlayEffects(argv[2]);
    if (mode == "music" && argc == 4) return rubello::PlayMusic(argv[2], std::atoi(argv[3]));
    if (mode == "analyse" && argc == 4) return rubello::Analyse(argv[2], argv[3]);
    std::fprintf(stderr,
                 "usage: sound_session effects DATA | music DATA SECONDS | analyse EFFECTS.raw MUSIC.raw\n");
    return 2;
}
