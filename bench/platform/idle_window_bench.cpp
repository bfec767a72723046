// Processor time of the real window's frame loop: idle, and presenting a full frame every tick,
// at the picture's own size and in the double-size window. Needs a display (run under xvfb-run without one: scripts/measure-idle does).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/OWindow.h"
#include "platform/platform_factory.h"

namespace rubello {
namespace {

constexpr int RunMs = 10000;

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Runs the loop for RunMs and closes itself; optionally redraws the whole picture every tick.
class BenchWindow : public OWindow {
public:
    explicit BenchWindow(bool fullFrames) : fullFrames(fullFrames), pixels(800 * 600 * 3, 0x80) {}

    bool OnCreate() override { return true; }
    void OnTick(int elapsed) override {
        ++ticks;
        total += elapsed;
        if (fullFrames) {
            pixels[(ticks * 3) % pixels.size()] ^= 0xFF;  // a changed picture, as a redrawn scene
            PresentBitmap(&view, 0, 0);
        }
        if (total >= RunMs && !closing) {
            closing = true;
            RequestClose();
        }
    }

    int ticks = 0;

private:
    bool fullFrames;
    int total = 0;
    std::vector<uint8_t> pixels;
    PixelView view{pixels.data(), 800, 600, 800 * 3};
};

void RunWindow(benchmark::State& state, bool fullFrames, int scale = 1) {
    for (auto _ : state) {
        BenchWindow window(fullFrames);
        window.AttachPlatform(CreatePlatform(PlatformKind::Sdl));
        window.popupStyle = window.fixedSize = true;
        window.SetTickPeriod(static_cast<int>(state.range(0)));
        if (!window.Create("Rubello", "OMainWindow", 800, 600, ShowNormal)) {
            state.SkipWithError("no window (is there a display?)");
            return;
        }
        window.SetWindowScale(scale);
        window.ShowAndUpdate();
        double cpuBefore = ProcessCpuSeconds();
        auto wallBefore = std::chrono::steady_clock::now();
        window.RunMessageLoop();
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
        state.counters["cpu_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
        state.counters["ticks"] = window.ticks;
    }
}

void BM_IdleWindow(benchmark::State& state) { RunWindow(state, false); }
void BM_FullFrameEveryTick(benchmark::State& state) { RunWindow(state, true); }
void BM_FullFrameEveryTickDoubled(benchmark::State& state) { RunWindow(state, true, 2); }

BENCHMARK(BM_IdleWindow)->Arg(10)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameEveryTick)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullFrameEveryTickDoubled)->Arg(10)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rubello
