// Compositing throughput on an 800 x 600 back buffer in every Draw mode and DrawSubpixel,
// beside a plain memcpy of the same bytes; and loading a clip file of 40 JPEG frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <cstring>
#include <vector>

#include "graphics/ClipWriter.h"
#include "graphics/OBitmap.h"
#include "graphics/OClip.h"
#include "graphics/pending_frames.h"
#include "common/settings_defaults.h"

using namespace rubello;

namespace {

constexpr int Width = 800, Height = 600;
constexpr int Key = 0xFF00FF;

// Distance from the centre of the 50 x 50 tile that holds (x, y): round sprites side by side,
// with runs of opaque, transparent and edge pixels like the game's art.
double TileDistance(int x, int y) {
    const double dx = x % 50 - 24.5, dy = y % 50 - 24.5;
    return std::sqrt(dx * dx + dy * dy);
}

// The sprite sheet used as the source: round shapes on the key colour, with a mask that is
// opaque inside, transparent outside and blended on a two-pixel edge.
struct Sheet {
    OBitmap keyed{Width, Height};
    OBitmap masked{Width, Height};

    Sheet() {
        uint8_t* mask = masked.data->CreateAlphaMask();
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const double d = TileDistance(x, y);
                const int colour = 0x204080 + (x * 3 + y) % 64;
                keyed.SetPixel(x, y, d < 22 ? colour : Key);
                masked.SetPixel(x, y, colour);
                mask[y * Width + x] = d < 20 ? 0 : d > 22 ? 255 : static_cast<uint8_t>((d - 20) * 127);
            }
        }
        keyed.colourKey = Key;
    }
};

Sheet& Sprites() {
    static Sheet sheet;
    return sheet;
}

void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * Width * Height);
    state.SetBytesProcessed(state.iterations() * Width * Height * 3);
}

void BM_Memcpy(benchmark::State& state) {
    OBitmap src(Width, Height), dst(Width, Height);
    const int stride = src.Stride();
    for (auto _ : state) {
        for (int y = 0; y < Height; ++y)
            std::memcpy(dst.PixelAddress() + y * stride, src.PixelAddress() + y * stride, Width * 3);
        benchmark::ClobberMemory();
    }
    Report(state);
}

// Draw of the sheet over the whole back buffer, the source's level set by the argument.
void DrawMode(benchmark::State& state, OBitmap& source, int level) {
    OBitmap dst(Width, Height);
    source.level = level;
    for (auto _ : state) {
        dst.Draw(&source, 0, 0);
        benchmark::ClobberMemory();
    }
    source.level = 0;
    Report(state);
}

void BM_DrawKey(benchmark::State& state) { DrawMode(state, Sprites().keyed, 0); }
void BM_DrawUniformLevel(benchmark::State& state) { DrawMode(state, Sprites().keyed, 128); }
void BM_DrawMask(benchmark::State& state) { DrawMode(state, Sprites().masked, 0); }
void BM_DrawSilhouette(benchmark::State& state) { DrawMode(state, Sprites().keyed, 300); }

void BM_DrawSubpixel(benchmark::State& state) {
    OBitmap dst(Width, Height);
    for (auto _ : state) {
        dst.DrawSubpixel(&Sprites().masked, 0.37, 0.61);
        benchmark::ClobberMemory();
    }
    Report(state);
}

// A clip file of 40 JPEG frames of 100 x 100 with smooth colour, as the game's animations.
std::vector<uint8_t> JpegClipFile() {
    ClipWriter writer;
    std::vector<uint8_t> pixels(100 * 100 * 3);
    for (int f = 0; f < 40; ++f) {
        for (int i = 0; i < 100 * 100; ++i) {
            pixels[i * 3] = static_cast<uint8_t>(i % 100 + f);
            pixels[i * 3 + 1] = static_cast<uint8_t>(i / 100 * 2);
            pixels[i * 3 + 2] = static_cast<uint8_t>(128 + 100 * std::sin((i % 100 + f) * 0.1));
        }
        writer.AddImage(10, 100, 100, pixels.data(), 300);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    writer.Encode(bytes, error);
    return bytes;
}

void BM_LoadClip40JpegFrames(benchmark::State& state) {
    const std::vector<uint8_t> bytes = JpegClipFile();
    for (auto _ : state) {
        OClip clip;
        if (!clip.LoadBytes(bytes.data(), bytes.size(), defaults::ClipFrameKey)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(clip.frameCount);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.counters["frames/s"] = benchmark::Counter(40.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The 40-frame clip as a file: only loads from files leave frames pending.
std::string WriteJpegClipFile() {
    const std::string path = (std::filesystem::temp_directory_path() / "rubello_bench_pending.clp").string();
    std::ofstream out(path, std::ios::binary);
    const std::vector<uint8_t> bytes = JpegClipFile();
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Loading with the frames left pending: reading, deciphering and each frame's size only.
void BM_LoadClip40JpegFramesPending(benchmark::State& state) {
    const std::string path = WriteJpegClipFile();
    DeferFrameDecoding(true);
    for (auto _ : state) {
        OClip clip;
        if (!clip.Load(path)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(clip.frameCount);
    }
    DeferFrameDecoding(false);
    std::remove(path.c_str());
    state.counters["frames/s"] = benchmark::Counter(40.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Decoding the pending frames of one such clip, as the checks during the intro do.
void BM_CheckPendingFrames40(benchmark::State& state) {
    const std::string path = WriteJpegClipFile();
    for (auto _ : state) {
        state.PauseTiming();
        OClip clip;
        DeferFrameDecoding(true);
        clip.Load(path);
        DeferFrameDecoding(false);
        state.ResumeTiming();
        if (!CheckAllPendingFrames()) state.SkipWithError("a frame did not decode");
    }
    std::remove(path.c_str());
    state.counters["frames/s"] = benchmark::Counter(40.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Memcpy);
BENCHMARK(BM_DrawKey);
BENCHMARK(BM_DrawUniformLevel);
BENCHMARK(BM_DrawMask);
BENCHMARK(BM_DrawSilhouette);
BENCHMARK(BM_DrawSubpixel);
BENCHMARK(BM_LoadClip40JpegFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadClip40JpegFramesPending)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPendingFrames40)->Unit(benchmark::kMillisecond);
