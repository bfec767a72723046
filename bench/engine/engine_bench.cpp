// Scene costs against copying one 800 × 600 frame: a resting board in dirty-rectangle mode
// (nothing changed, ten hearts changed) and a full redraw with hearts and burst pieces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/OEngine.h"
#include "graphics/OClip.h"
#include "platform/OWindow.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace rubello;

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int RestFrame = 9;
constexpr int HighlightFrame = 7;

class BenchWindow : public OWindow {
public:
    BenchWindow() {
        AttachPlatform(std::make_unique<HeadlessPlatform>());
        Create("Main", "OMainWindow", Width, Height, ShowNormal);
        SetTickPeriod(10);
    }
};

std::unique_ptr<OClip> LoadOr(const char* relative, std::unique_ptr<OClip> fallback) {
    const std::filesystem::path path = std::filesystem::path(RUBELLO_DATA_DIR) / relative;
    auto clip = std::make_unique<OClip>();
    if (std::filesystem::exists(path) && clip->Load(path.string())) return clip;
    return fallback;
}

// A heart-sized clip of ten frames with a keyed-out round edge, as a stand-in for the real
// heart when the data tree is missing.
std::unique_ptr<OClip> SyntheticClip(int size, int frames, int colour) {
    auto clip = std::make_unique<OClip>();
    for (int f = 0; f < frames; ++f) {
        auto s = std::make_unique<OBitmap>(size, size);
        s->fillColour = colour + f;
        s->Fill();
        const int r = size / 2;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if ((x - r) * (x - r) + (y - r) * (y - r) > r * r) s->SetPixel(x, y, 0xFFFFFF);
        s->SetColourKey(0xFFFFFF);
        clip->AddFrame(std::move(s));
    }
    return clip;
}

struct Board {
    BenchWindow window;
    OEngine scene{&window, 0, 0, Width, Height};
    std::unique_ptr<OClip> heart = LoadOr("clp/ball/0.clp", SyntheticClip(32, 10, 0xC02040));
    std::unique_ptr<OClip> piece = LoadOr("clp/ball/0d.clp", SyntheticClip(8, 4, 0x20C040));
    std::unique_ptr<OClip> background = LoadOr("clp/0.clp", SyntheticClip(Width, 1, 0xF9E1D6));
    std::vector<OClip*> hearts;

    Board(int drawMode, int pieces) {
        scene.drawMode = drawMode;
        scene.backgroundColour = 0xF9E1D6;
        auto back = std::make_unique<OClip>(background.get(), 0);
        back->z = 10000;
        scene.AddClip(std::move(back));
        for (int i = 0; i < 289; ++i) {
            auto h = std::make_unique<OClip>(heart.get(), 0);
            h->x = 13 + 32 * (i % 17);
            h->y = 13 + 32 * (i / 17);
            h->z = -100;
            h->SetFrame(RestFrame, -1);
            h->stopped = true;
            h->frameDelay = 20;  // what the appear animation leaves on a heart
            hearts.push_back(scene.AddClip(std::move(h)));
        }
        for (int i = 0; i < pieces; ++i) {
            auto p = std::make_unique<OClip>(piece.get(), 0);
            p->x = 20 + (i * 37) % 520;
            p->y = 20 + (i * 53) % 520;
            p->z = -1001;
            p->SetLevel(i % 200);
            p->stopped = true;
            scene.AddClip(std::move(p));
        }
        scene.Open(nullptr);
        scene.SortByDepth();
        scene.Redraw();
        scene.RedrawDirty();  // settles the bookkeeping
    }
};

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(Width * Height * 3, 0x5A), to(Width * Height * 3);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame);

void BM_RestingBoardTick(benchmark::State& state) {
    Board board(OEngine::DrawDirty, 0);
    for (auto _ : state) board.scene.Tick(10);
}
BENCHMARK(BM_RestingBoardTick);

void BM_BoardTickTenHeartsChanged(benchmark::State& state) {
    Board board(OEngine::DrawDirty, 0);
    bool lit = false;
    for (auto _ : state) {
        lit = !lit;
        for (int i = 0; i < 10; ++i) board.hearts[i * 28]->SetFrame(lit ? HighlightFrame : RestFrame, -1);
        board.scene.Tick(10);
    }
}
BENCHMARK(BM_BoardTickTenHeartsChanged);

void BM_FullRedrawHeartsAndPieces(benchmark::State& state) {
    Board board(OEngine::DrawFull, 150);
    for (auto _ : state) board.scene.Redraw();
}
BENCHMARK(BM_FullRedrawHeartsAndPieces);

}  // namespace
