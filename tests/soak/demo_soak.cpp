// Long run of the demo at the fastest speed on a virtual clock, for a given number of simulated
// hours. Prints, at every sample, the process's resident memory and live heap, its open file
// descriptors, the sizes of the player's files and how much the demo played; fails when the demo
// stops playing, or, with limits given, when memory or descriptors grow past them after the
// warm-up.
//
//   demo_soak HOURS [--view drawn|none] [--every MINUTES] [--step MS]
//             [--warmup MINUTES] [--max-rss-growth-kb KB] [--max-heap-growth-kb KB] [--max-fd-growth N]
//
// --view drawn (the default) runs the whole program on the headless platform, every frame drawn
// as the real window would; --view none runs the demo game alone, without screen or view.
// --step lets the virtual clock move MS milliseconds per wait instead of one tick period: the
// game then sees late ticks, as on a slow machine, and the run takes fewer ticks.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/OMainWindow.h"
#include "common/paths.h"
#include "game/Zarnik.h"
#include "game/ZarnikDemo.h"
#include "game/ZarnikField.h"
#include "game/game_flags.h"
#include "persistence/options_file.h"
#include "persistence/settings.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"
#include "temp_folder.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's count of live heap bytes (its allocator interface; no header ships
// with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace rubello {
namespace {

// Audio that plays nothing and keeps no record of what it was asked, only counts, so that a
// day of effects costs no memory outside the game itself.
struct SoakCounts {
    std::atomic<long> effectsPlayed{0};
};

class CountingBuffer : public SoundBuffer {
public:
    CountingBuffer(SoakCounts& counts, uint32_t size) : counts(counts), size(size) {}
    bool Fill(const uint8_t*, uint32_t count) override { return count == size; }
    bool IsLost() const override { return false; }
    bool Restore() override { return true; }
    void SetVolume(int) override {}
    void Rewind() override {}
    void Play() override { ++counts.effectsPlayed; }

private:
    SoakCounts& counts;
    uint32_t size;
};

class CountingDevice : public SoundDevice {
public:
    explicit CountingDevice(SoakCounts& counts) : counts(counts) {}
    std::unique_ptr<SoundBuffer> CreateBuffer(const WaveFormat&, uint32_t size) override {
        return std::make_unique<CountingBuffer>(counts, size);
    }

private:
    SoakCounts& counts;
};

class CountingPlayer : public WavePlayer {
public:
    explicit CountingPlayer(SoakCounts& counts) : counts(counts) {}
    bool PlayImage(const uint8_t*, size_t, bool) override {
        ++counts.effectsPlayed;
        return true;
    }

private:
    SoakCounts& counts;
};

// Every track plays to its end at once, so each poll of the music worker starts another.
class EndingMidi : public MidiPlayer {
public:
    void CloseAndWait() override { open = false; }
    void Close() override { open = false; }
    bool Open(const std::string&) override { return open = true; }
    bool Play() override { return open; }
    bool QueryMode(std::string& mode) override {
        mode = "stopped";
        return open;
    }

private:
    bool open = false;
};

class CountingAudio : public AudioSystem {
public:
    std::unique_ptr<SoundDevice> CreateSoundDevice() override { return std::make_unique<CountingDevice>(counts); }
    WavePlayer& Player() override { return player; }
    std::unique_ptr<MidiPlayer> CreateMidiPlayer() override { return std::make_unique<EndingMidi>(); }

    SoakCounts counts;

private:
    CountingPlayer player{counts};
};

// The headless platform with counting audio and a clock that may move in coarser steps.
class SoakPlatform : public HeadlessPlatform {
public:
    explicit SoakPlatform(int stepMs) : stepMs(stepMs) {}
    void WaitForMessage(int timeoutMs) override { HeadlessPlatform::WaitForMessage(std::max(timeoutMs, stepMs)); }
    AudioSystem& Audio() override { return audio; }

    CountingAudio audio;

private:
    int stepMs;
};

long ResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// Bytes the program holds on its heap right now, as the sanitizer's allocator counts them: unlike
// resident memory, blind to freed memory kept in quarantine or in the allocator's caches.
// -1 in a build without the sanitizer.
long LiveHeapKb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return -1;
#endif
}

int OpenDescriptors() {
    std::error_code error;
    int count = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return count;
}

long FileSize(const std::string& relative) {
    std::error_code error;
    auto size = std::filesystem::file_size(StatePath(relative), error);
    return error ? -1 : static_cast<long>(size);
}

int OccupiedCells(const Zarnik* game) {
    if (!game || !game->Field()) return -1;
    const std::vector<int>& cells = game->Field()->Cells();
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [](int c) { return c >= 0; }));
}

struct Options {
    double hours = 24;
    int everyMinutes = 60;
    int stepMs = 1;
    bool drawn = true;
    int warmupMinutes = 0;
    long maxRssGrowthKb = -1;
    long maxHeapGrowthKb = -1;
    int maxFdGrowth = -1;
};

bool ParseArguments(int argc, char** argv, Options& options) {
    if (argc < 2 || argc % 2 != 0) return false;
    char* end = nullptr;
    options.hours = std::strtod(argv[1], &end);
    if (*end != '\0' || options.hours <= 0 || options.hours > 1000) return false;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string text = argv[i + 1];
        if (name == "--view") {
            if (text != "drawn" && text != "none") return false;
            options.drawn = text == "drawn";
            continue;
        }
        const long value = std::strtol(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0' || value < 0) return false;
        if (name == "--every" && value > 0) options.everyMinutes = static_cast<int>(value);
        else if (name == "--step" && value > 0 && value <= 100) options.stepMs = static_cast<int>(value);
        else if (name == "--warmup") options.warmupMinutes = static_cast<int>(value);
        else if (name == "--max-rss-growth-kb") options.maxRssGrowthKb = value;
        else if (name == "--max-heap-growth-kb") options.maxHeapGrowthKb = value;
        else if (name == "--max-fd-growth") options.maxFdGrowth = static_cast<int>(value);
        else return false;
    }
    return true;
}

constexpr uint32_t MinuteMs = 60 * 1000;

// Follows the demo (boards dealt and moves made, seen once a simulated second) and prints a
// row of figures at every sample. Growth is measured from the first sample at or after the
// warm-up, once the allocator's caches and the program's lazily built tables have settled.
class Sampler {
public:
    explicit Sampler(const Options& options) : options(options) {
        std::printf("%8s %10s %10s %5s %10s %10s %10s %8s %8s %10s\n", "minute", "rss_kb", "heap_kb", "fds", "sv_dat",
                    "curr_dat", "repl_dat", "boards", "moves", "effects");
    }

    void Look(const Zarnik* game) {
        const int occupied = OccupiedCells(game);
        if (occupied > lastOccupied) ++boards;
        if (occupied >= 0 && occupied < lastOccupied) ++moves;
        lastOccupied = occupied;
    }

    void Sample(uint32_t minute, long effects) {
        const long rss = ResidentKb();
        const long heap = LiveHeapKb();
        const int fds = OpenDescriptors();
        std::printf("%8u %10ld %10ld %5d %10ld %10ld %10ld %8ld %8ld %10ld\n", minute, rss, heap, fds,
                    FileSize(OptionsFileName), FileSize("ZarnikSquares_curr.dat"), FileSize("ZarnikSquares_repl.dat"),
                    boards, moves, effects);
        std::fflush(stdout);
        if (minute > 0 && (moves == lastMoves || !demoRunning)) {
            std::fprintf(stderr, "demo_soak: the demo stopped playing before minute %u\n", minute);
            failed = true;
        }
        lastMoves = moves;
        if (static_cast<int>(minute) < options.warmupMinutes) return;
        if (baseRss < 0) baseRss = rss, baseHeap = heap, baseFds = fds;
        worstRss = std::max(worstRss, rss - baseRss);
        worstHeap = std::max(worstHeap, heap - baseHeap);
        worstFds = std::max(worstFds, fds - baseFds);
    }

    // True when every sample held and the growth stayed within the limits given.
    bool Verdict() {
        std::printf("growth after minute %d: resident memory %ld kB, live heap %ld kB, descriptors %d; moves %ld, "
                    "boards %ld\n",
                    options.warmupMinutes, worstRss, worstHeap, worstFds, moves, boards);
        if (options.maxRssGrowthKb >= 0 && worstRss > options.maxRssGrowthKb) {
            std::fprintf(stderr, "demo_soak: resident memory grew by %ld kB (limit %ld)\n", worstRss,
                         options.maxRssGrowthKb);
            failed = true;
        }
        if (options.maxHeapGrowthKb >= 0 && worstHeap > options.maxHeapGrowthKb) {
            std::fprintf(stderr, "demo_soak: the live heap grew by %ld kB (limit %ld)\n", worstHeap,
                         options.maxHeapGrowthKb);
            failed = true;
        }
        if (options.maxFdGrowth >= 0 && worstFds > options.maxFdGrowth) {
            std::fprintf(stderr, "demo_soak: open descriptors grew by %d (limit %d)\n", worstFds, options.maxFdGrowth);
            failed = true;
        }
        return !failed;
    }

private:
    const Options& options;
    long boards = 0;
    long moves = 0;
    long lastMoves = 0;
    int lastOccupied = 0;
    long baseRss = -1, worstRss = 0;
    long baseHeap = 0, worstHeap = 0;
    int baseFds = -1, worstFds = 0;
    bool failed = false;
};

// The whole program on the headless platform: start-up, the intro passed by a key, the demo
// started as its button does, every frame drawn into the in-memory window, shutdown.
int SoakDrawn(const Options& options) {
    constexpr uint32_t StartMs = 3000;  // the intro passed and the first board dealt
    const uint32_t totalMs = StartMs + static_cast<uint32_t>(options.hours * 60 * MinuteMs);
    const uint32_t sampleMs = static_cast<uint32_t>(options.everyMinutes) * MinuteMs;

    OMainWindow window;
    auto owned = std::make_unique<SoakPlatform>(options.stepMs);
    SoakPlatform& platform = *owned;
    HeadlessPlatform& headless = platform;
    window.AttachPlatform(std::move(owned));

    Sampler sampler(options);
    std::function<void()> look = [&] {
        sampler.Look(mainScreen ? mainScreen->game.get() : nullptr);
        headless.ScheduleAt(headless.NowMs() + 1000, look);
    };
    headless.ScheduleAt(StartMs, [&] {
        FastSpeed = static_cast<int>(TickPeriods.size()) - 1;
        window.SetTickPeriod(TickPeriods[FastSpeed]);
        if (mainScreen) mainScreen->StartDemo(false);
        look();
    });
    for (uint32_t at = StartMs; at <= totalMs; at += sampleMs) {
        headless.ScheduleAt(at, [&, at] { sampler.Sample((at - StartMs) / MinuteMs, platform.audio.counts.effectsPlayed); });
    }
    // A key press ends the intro; the window closes for good at the end, as a second close does.
    headless.PostAt(100, {.type = MessageType::KeyDown, .key = ' '});
    headless.PostAt(100, {.type = MessageType::KeyUp, .key = ' '});
    headless.ScheduleAt(totalMs, [&] {
        window.closing = true;
        window.RequestClose();
    });
    if (!window.Start(ShowNormal)) {
        std::fprintf(stderr, "demo_soak: the window could not be created\n");
        return 1;
    }
    window.ShowAndUpdate();
    const int exitCode = window.RunMessageLoop();
    return sampler.Verdict() && exitCode == 0 ? 0 : 1;
}

// The demo game alone, without screen or view: every move completes inside its click, so a
// simulated day takes minutes; what it soaks is the game, its board, its store and its settings.
int SoakGameOnly(const Options& options) {
    const uint32_t totalMs = static_cast<uint32_t>(options.hours * 60 * MinuteMs);
    const uint32_t sampleMs = static_cast<uint32_t>(options.everyMinutes) * MinuteMs;
    FastSpeed = static_cast<int>(TickPeriods.size()) - 1;
    Level = 0;
    demoRunning = true;
    ZarnikDemo demo(nullptr);
    if (!demo.NewGame(false)) {
        std::fprintf(stderr, "demo_soak: the demo could not deal a board\n");
        return 1;
    }
    Sampler sampler(options);
    uint32_t nextLook = 0;
    uint32_t nextSample = 0;
    for (uint32_t now = 0; now <= totalMs; now += static_cast<uint32_t>(options.stepMs)) {
        if (now >= nextLook) {
            sampler.Look(&demo);
            nextLook += 1000;
        }
        if (now >= nextSample) {
            sampler.Sample(now / MinuteMs, 0);
            nextSample += sampleMs;
        }
        demo.Tick(options.stepMs);
    }
    return sampler.Verdict() ? 0 : 1;
}

}  // namespace
}  // namespace rubello

int main(int argc, char** argv) {
    rubello::Options options;
    if (!rubello::ParseArguments(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: demo_soak HOURS [--view drawn|none] [--every MINUTES] [--step MS] "
                     "[--warmup MINUTES] [--max-rss-growth-kb KB] [--max-heap-growth-kb KB] [--max-fd-growth N]\n");
        return 2;
    }
    // The build's data tree and a state folder of the run's own, unless the caller chose them:
    // a soak never touches the player's files.
    setenv("RUBELLO_DATA", RUBELLO_DATA_DIR, 0);
    std::optional<rubello::testing::TempFolder> home;
    if (!std::getenv("RUBELLO_HOME")) {
        home.emplace("rubello-soak");
        if (home->path.empty()) return 1;
        setenv("RUBELLO_HOME", home->path.c_str(), 1);
    }
    return options.drawn ? rubello::SoakDrawn(options) : rubello::SoakGameOnly(options);
}
