// A small program on the SDL back end that the end-to-end tests drive: it draws a known
// picture, reports what it receives on standard output, and plays sound through the real mixer.
//
//   platform_probe window        800 × 600 window "Rubello"; F2 opens $RUBELLO_PROBE_ADDRESS,
//                                F3 minimises, F5 switches full screen; exits when closed
//                                (Alt+F4 twice)
//   platform_probe audio FOLDER effect|music  plays a wave effect or a MIDI track; checks the mix
//   platform_probe audio FOLDER restart       restarts a playing effect: checks the mix for cuts
//                                             and that the device rests after it and wakes again
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "common/file_io.h"
#include "platform/OWindow.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"

namespace rubello {
namespace {

constexpr int Background = 0xF9E1D6;
constexpr int Square = 0x2040C0;  // at (50, 50)-(150, 150)
constexpr int Mark = 0x20C040;    // 40 × 40 around every left click

void Report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

class ProbeWindow : public OWindow {
public:
    ProbeWindow() : pixels(800 * 600 * 3) {
        Fill({0, 0, 800, 600}, Background);
        Fill({50, 50, 150, 150}, Square);
    }

    bool OnCreate() override {
        SetTitle("Rubello");
        SetWindowRegion({0, 0, 800, 600}, 30, 30);
        MoveTo(100, 80, 800, 600);
        return true;
    }
    void OnDestroy() override { Report("destroy"); }
    void OnCloseRequest() override {
        Report("closerequest");
        closing = true;  // the next request closes, as after the game's farewell screen
    }
    void OnTick(int) override {
        if (!ready) Report("ready");
        ready = true;
    }
    void OnPaint(int) override { PresentBitmap(&view, 0, 0); }
    void OnLButtonDown(int x, int y) override {
        Report("ldown " + std::to_string(x) + " " + std::to_string(y));
        Rect mark{x - 20, y - 20, x + 20, y + 20};
        Fill(mark, Mark);
        PresentBitmap(&view, 0, 0, &mark);
    }
    void OnLButtonUp(int x, int y) override { Report("lup " + std::to_string(x) + " " + std::to_string(y)); }
    void OnKeyDown(int key, int modifiers) override {
        Report("keydown " + std::to_string(key) + " " + std::to_string(modifiers));
        if (key == 113) {  // F2 opens the address given in $RUBELLO_PROBE_ADDRESS
            const char* address = std::getenv("RUBELLO_PROBE_ADDRESS");
            Report("opened " + std::to_string(OpenDocument(address ? address : "")));
        }
        if (key == 114) {  // F3 minimises, as in the game
            ShowRestored(false);
        }
        if (key == 116) {  // F5 switches full screen, as in the game
            if (fullScreen) {
                LeaveFullScreen();
            } else {
                EnterFullScreen();
            }
            Report("fullscreen " + std::to_string(fullScreen));
        }
        if (key == 'V' && modifiers == 2) {
            std::string text;
            ReadClipboardText(text, 100);
            std::string hex;
            for (unsigned char c : text) {
                char byte[3];
                std::snprintf(byte, sizeof byte, "%02x", c);
                hex += byte;
            }
            Report("clipboard " + hex);
        }
    }
    void OnSize() override { Report("size " + std::to_string(width) + " " + std::to_string(height)); }
    void OnChar(signed char c, int) override { Report("char " + std::to_string(static_cast<unsigned char>(c))); }

private:
    void Fill(Rect area, int colour) {
        area = area.Intersection({0, 0, 800, 600});
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                uint8_t* p = &pixels[(y * 800 + x) * 3];
                p[0] = static_cast<uint8_t>(colour & 0xFF);
                p[1] = static_cast<uint8_t>((colour >> 8) & 0xFF);
                p[2] = static_cast<uint8_t>((colour >> 16) & 0xFF);
            }
        }
    }

    std::vector<uint8_t> pixels;
    PixelView view{pixels.data(), 800, 600, 800 * 3};
    bool ready = false;
};

int RunWindow() {
    if (!RequireDisplay()) return 1;
    ProbeWindow window;
    window.AttachPlatform(CreatePlatform(PlatformKind::Sdl));
    window.backgroundColour = Background;
    window.popupStyle = true;
    window.fixedSize = true;
    window.SetTickPeriod(10);
    if (!window.Create("Main", "OMainWindow", 800, 600, ShowNormal)) return 2;
    window.ShowAndUpdate();
    int code = window.RunMessageLoop();
    Report("exit " + std::to_string(code));
    return code;
}

// A second of a 440 Hz tone, 16-bit mono at 22050 Hz, with the canonical 44-byte header.
std::vector<uint8_t> ToneWave() {
    const uint32_t rate = 22050;
    const uint32_t samples = rate / 2;
    std::vector<uint8_t> bytes(44 + samples * 2);
    auto put = [&](size_t at, uint32_t v, int n) { std::memcpy(&bytes[at], &v, n); };
    std::memcpy(&bytes[0], "RIFFxxxxWAVEfmt ", 16);
    put(4, 36 + samples * 2, 4);
    put(16, 16, 4);
    put(20, 1, 2);
    put(22, 1, 2);
    put(24, rate, 4);
    put(28, rate * 2, 4);
    put(32, 2, 2);
    put(34, 16, 2);
    std::memcpy(&bytes[36], "data", 4);
    put(40, samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        auto s = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * i / rate));
        std::memcpy(&bytes[44 + i * 2], &s, 2);
    }
    return bytes;
}

// One track: a piano playing C, E, G, C for two seconds.
std::vector<uint8_t> Melody() {
    std::vector<uint8_t> track;
    for (uint8_t note : {uint8_t{60}, uint8_t{64}, uint8_t{67}, uint8_t{72}}) {
        for (uint8_t b : {uint8_t(0x00), uint8_t(0x90), note, uint8_t(100)}) track.push_back(b);
        for (uint8_t b : {uint8_t(0x83), uint8_t(0x60), uint8_t(0x80), note, uint8_t(0)}) track.push_back(b);  // 480 ticks
    }
    for (uint8_t b : {uint8_t{0x00}, uint8_t{0xFF}, uint8_t{0x2F}, uint8_t{0x00}}) track.push_back(b);
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    uint32_t size = static_cast<uint32_t>(track.size());
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(size >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

// Root mean square of the 16-bit stereo samples between two times of the mixed output.
double Rms(const std::vector<uint8_t>& mixed, double fromSeconds, double toSeconds) {
    const size_t frame = 4;
    size_t from = static_cast<size_t>(fromSeconds * 44100) * frame;
    size_t to = std::min(mixed.size(), static_cast<size_t>(toSeconds * 44100) * frame);
    double sum = 0;
    size_t count = 0;
    for (size_t at = from; at + 1 < to; at += 2, ++count) {
        int16_t s;
        std::memcpy(&s, &mixed[at], 2);
        sum += double(s) * s;
    }
    return count ? std::sqrt(sum / static_cast<double>(count)) : 0;
}

// Plays the effect or the MIDI track through the real mixer and checks that the mixed output
// (SDL's disk driver writes it to $SDL_DISKAUDIOFILE) holds sound: 0 sound, 1 silence, 3 no
// audio device at all.
int RunAudio(const std::string& folder, const std::string& what) {
    const char* output = std::getenv("SDL_DISKAUDIOFILE");
    if (output == nullptr) {
        std::fprintf(stderr, "set SDL_AUDIODRIVER=disk and SDL_DISKAUDIOFILE\n");
        return 2;
    }
    std::vector<uint8_t> wave = ToneWave();
    std::vector<uint8_t> midi = Melody();
    std::string wavePath = folder + "/tone.wav";
    std::string midiPath = folder + "/melody.mid";
    if (!WriteFileAtomically(wavePath, wave.data(), wave.size()) ||
        !WriteFileAtomically(midiPath, midi.data(), midi.size())) {
        return 2;
    }
    {
        auto platform = CreatePlatform(PlatformKind::Sdl);
        OSound sound;
        OMusic music;
        // Without a device everything below must still run, silently.
        bool device = sound.Init(&platform->Audio(), true);
        if (what == "effect") {
            sound.LoadWav(0, wavePath);
            sound.Play(0, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        } else {
            music.SetDevice(platform->Audio().CreateMidiPlayer());
            music.AddTrack(0, midiPath);
            music.Play(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(4000));
            music.Stop();
        }
        if (!device) {
            std::printf("no audio device: silent\n");
            return 3;
        }
    }
    std::vector<uint8_t> mixed;
    if (!ReadWholeFile(output, mixed, SIZE_MAX)) return 2;
    // The loudest quarter second: on a busy machine the sound may start late.
    double loudest = 0;
    for (double from = 0; from < static_cast<double>(mixed.size() / 4) / 44100.0; from += 0.25) {
        loudest = std::max(loudest, Rms(mixed, from, from + 0.25));
    }
    std::printf("%s: %.2f s mixed, loudest quarter second RMS %.0f\n", what.c_str(), static_cast<double>(mixed.size() / 4) / 44100.0,
                loudest);
    return loudest > 300 ? 0 : 1;
}

// The status of the one audio device the mixer opened.
SDL_AudioStatus MixerDeviceStatus() {
    for (SDL_AudioDeviceID id = 1; id < 64; ++id) {
        SDL_AudioStatus status = SDL_GetAudioDeviceStatus(id);
        if (status != SDL_AUDIO_STOPPED) return status;
    }
    return SDL_AUDIO_STOPPED;
}

// Restarts the tone eight times while it plays, lets the last one end, and checks that no
// restart cut the wave (the largest second difference of the mix stays that of a smooth tone),
// that the device rests once the tail has gone out, and that the next effect wakes it: 0 all
// held, 1 a check failed.
int RunRestarts(const std::string& folder) {
    const char* output = std::getenv("SDL_DISKAUDIOFILE");
    std::vector<uint8_t> wave = ToneWave();
    const std::string wavePath = folder + "/tone.wav";
    if (output == nullptr || !WriteFileAtomically(wavePath, wave.data(), wave.size())) return 2;
    bool rested = false, woke = false;
    {
        auto platform = CreatePlatform(PlatformKind::Sdl);
        OSound sound;
        if (!sound.Init(&platform->Audio(), true) || !sound.LoadWav(0, wavePath)) return 2;
        for (int k = 0; k < 8; ++k) {
            sound.Play(0, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
        // The tone ends half a second after the last start; a busy machine mixes late.
        for (int wait = 0; wait < 100 && !rested; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            rested = MixerDeviceStatus() == SDL_AUDIO_PAUSED;
        }
        sound.Play(0, true);
        woke = MixerDeviceStatus() == SDL_AUDIO_PLAYING;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::vector<uint8_t> mixed;
    if (!ReadWholeFile(output, mixed, SIZE_MAX)) return 2;
    std::vector<int16_t> left(mixed.size() / 4);
    for (size_t f = 0; f < left.size(); ++f) std::memcpy(&left[f], &mixed[f * 4], 2);
    size_t onset = 0;
    while (onset < left.size() && std::abs(left[onset]) < 30) ++onset;
    // The restarts span the first half second after the onset; the tone's own end comes later.
    int click = 0;
    for (size_t f = onset + 2; f < std::min(left.size(), onset + 44100 / 2); ++f)
        click = std::max(click, std::abs(left[f] - 2 * left[f - 1] + left[f - 2]));
    std::printf("restart: largest second difference %d (a smooth tone: about 50), rested %s, woke %s\n", click,
                rested ? "yes" : "no", woke ? "yes" : "no");
    return click < 600 && rested && woke ? 0 : 1;
}

// The loudest quarter second's RMS of a recording.
double Loudest(const std::vector<uint8_t>& mixed) {
    double loudest = 0;
    for (double from = 0; from < static_cast<double>(mixed.size() / 4) / 44100.0; from += 0.25)
        loudest = std::max(loudest, Rms(mixed, from, from + 0.25));
    return loudest;
}

// Plays the tone at a lowered effects volume, waits until the resting device has closed, and
// plays it again: the device opens for it and the tone sounds as loud as before (the channels'
// volumes and the limiter are set again). SDL's disk driver starts its file again on each open,
// so the first recording is read before the second sound. 0 all held, 1 a check failed.
int RunReopen(const std::string& folder) {
    const char* output = std::getenv("SDL_DISKAUDIOFILE");
    std::vector<uint8_t> wave = ToneWave();
    const std::string wavePath = folder + "/tone.wav";
    if (output == nullptr || !WriteFileAtomically(wavePath, wave.data(), wave.size())) return 2;
    std::vector<uint8_t> first;
    bool closed = false, opened = false;
    {
        auto platform = CreatePlatform(PlatformKind::Sdl);
        OSound sound;
        if (!sound.Init(&platform->Audio(), true) || !sound.LoadWav(0, wavePath)) return 2;
        sound.SetVolume(0x4000);
        sound.Play(0, true);
        for (int wait = 0; wait < 200 && !closed; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            closed = MixerDeviceStatus() == SDL_AUDIO_STOPPED;
        }
        if (!ReadWholeFile(output, first, SIZE_MAX)) return 2;
        sound.Play(0, true);
        opened = MixerDeviceStatus() == SDL_AUDIO_PLAYING;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    std::vector<uint8_t> second;
    if (!ReadWholeFile(output, second, SIZE_MAX)) return 2;
    const double before = Loudest(first), after = Loudest(second);
    std::printf("reopen: closed %s, opened %s, loudest RMS %.0f before the close, %.0f after\n", closed ? "yes" : "no",
                opened ? "yes" : "no", before, after);
    return closed && opened && before > 300 && std::abs(after - before) < before * 0.05 ? 0 : 1;
}

// Opens the device with an effect, waits until it has rested and closed, then plays the MIDI
// track: the device opens again for it and the synthesizer sounds. 0 sound, 1 silence or no
// close.
int RunReopenMusic(const std::string& folder) {
    const char* output = std::getenv("SDL_DISKAUDIOFILE");
    std::vector<uint8_t> wave = ToneWave();
    std::vector<uint8_t> midi = Melody();
    const std::string wavePath = folder + "/tone.wav";
    const std::string midiPath = folder + "/melody.mid";
    if (output == nullptr || !WriteFileAtomically(wavePath, wave.data(), wave.size()) ||
        !WriteFileAtomically(midiPath, midi.data(), midi.size()))
        return 2;
    bool closed = false;
    {
        auto platform = CreatePlatform(PlatformKind::Sdl);
        OSound sound;
        OMusic music;
        if (!sound.Init(&platform->Audio(), true) || !sound.LoadWav(0, wavePath)) return 2;
        music.SetDevice(platform->Audio().CreateMidiPlayer());
        music.AddTrack(0, midiPath);
        for (int wait = 0; wait < 200 && !closed; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            closed = MixerDeviceStatus() == SDL_AUDIO_STOPPED;
        }
        music.Play(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(4000));
        music.Stop();
    }
    std::vector<uint8_t> mixed;
    if (!ReadWholeFile(output, mixed, SIZE_MAX)) return 2;
    const double loudest = Loudest(mixed);
    std::printf("music after a close: closed %s, loudest quarter second RMS %.0f\n", closed ? "yes" : "no", loudest);
    return closed && loudest > 300 ? 0 : 1;
}

}  // namespace
}  // namespace rubello

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "window") return rubello::RunWindow();
    if (mode == "audio" && argc > 3 && std::string(argv[3]) == "restart") return rubello::RunRestarts(argv[2]);
    if (mode == "audio" && argc > 3 && std::string(argv[3]) == "reopen") return rubello::RunReopen(argv[2]);
    if (mode == "audio" && argc > 3 && std::string(argv[3]) == "reopen-music") return rubello::RunReopenMusic(argv[2]);
    if (mode == "audio" && argc > 3) return rubello::RunAudio(argv[2], argv[3]);
    std::fprintf(stderr, "usage: platform_probe window | audio FOLDER effect|music|restart|reopen|reopen-music\n");
    return 2;
}
