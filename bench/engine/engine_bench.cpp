// Scene costs against copying one 800 × 600 frame: a resting board in dirty-rectangle mode
// (nothing changed, ten hearts changed), a tick while a few hearts move, the question whether
// anything is due, the dirty pass under flying pieces and a full redraw with hearts and burst
// pieces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "board_view/ABall.h"
#include "engine/OEngine.h"
#include "game/board_geometry.h"
#include "graphics/OClip.h"
#include "platform/OWindow.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

using namespace rubello;

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int HighlightFrame = 7;

class BenchWindow : public OWindow {
public:
    BenchWindow() {
        AttachPlatform(std::make_unique<HeadlessPlatform>());
        Create("Main", "OMainWindow", Width, Height, ShowNormal);
        SetTickPeriod(10);
    }
};

// A clip of square frames with a keyed-out round edge, stopping on its last frame, as a
// stand-in for the real heart or piece when the data tree is missing.
template <class Clip>
std::unique_ptr<Clip> SyntheticClip(int size, int frames, int colour) {
    auto clip = std::make_unique<Clip>();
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
    clip->SetFrameCommand(FrameStop, 0, 0, frames - 1, -1);
    return clip;
}

// The clip file from the data tree, or the synthetic stand-in when it cannot be loaded.
template <class Clip>
std::unique_ptr<Clip> LoadOr(const char* relative, int size, int frames, int colour) {
    const std::filesystem::path path = std::filesystem::path(RUBELLO_DATA_DIR) / relative;
    auto clip = std::make_unique<Clip>();
    if (std::filesystem::exists(path) && clip->Load(path.string())) return clip;
    return SyntheticClip<Clip>(size, frames, colour);
}

// The main screen's board: a background and 289 hearts that played their appear animation
// and now rest, plus `pieces` burst pieces in front.
struct Board {
    BenchWindow window;
    OEngine scene{&window, 0, 0, Width, Height};
    std::unique_ptr<ABall> heart = LoadOr<ABall>("clp/ball/0.clp", 32, 10, 0xC02040);
    std::unique_ptr<OClip> piece = LoadOr<OClip>("clp/ball/0d.clp", 8, 4, 0x20C040);
    std::unique_ptr<OClip> background = LoadOr<OClip>("clp/0.clp", Width, 1, 0xF9E1D6);
    std::vector<ABall*> hearts;
    int restFrame = 0;

    Board(int drawMode, int pieces) {
        scene.drawMode = drawMode;
        scene.backgroundColour = 0xF9E1D6;
        auto back = std::make_unique<OClip>(background.get(), 0);
        back->z = 10000;
        scene.AddClip(std::move(back));
        for (int i = 0; i < BoardCells; ++i) {
            auto h = std::make_unique<ABall>(heart.get());
            h->x = BoardOriginX + CellSize * (i % BoardColumns);
            h->y = BoardOriginY + CellSize * (i / BoardColumns);
            h->z = ABall::Depth;
            PlayAppear(*h);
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
        // Long enough for every heart to finish appearing and settle on its resting frame.
        for (int t = 0; t < 100; ++t) scene.Tick(10);
        restFrame = hearts.front()->currentFrame;
    }

    bool Resting() const {
        return std::all_of(hearts.begin(), hearts.end(),
                           [this](const ABall* h) { return h->stopped && h->currentFrame == restFrame; });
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
    if (!board.Resting()) state.SkipWithError("the hearts did not settle");
    for (auto _ : state) board.scene.Tick(10);
}
BENCHMARK(BM_RestingBoardTick);

void BM_BoardTickTenHeartsChanged(benchmark::State& state) {
    Board board(OEngine::DrawDirty, 0);
    bool lit = false;
    for (auto _ : state) {
        lit = !lit;
        for (int i = 0; i < 10; ++i) board.hearts[i * 28]->SetFrame(lit ? HighlightFrame : board.restFrame, -1);
        board.scene.Tick(10);
    }
}
BENCHMARK(BM_BoardTickTenHeartsChanged);

// A tick of the resting board while five hearts glide back and forth: the scene visits the
// clips with work, against a scene made to visit all 290 (every clip woken before each tick,
// as the tick did before it kept its list), with and without the dirty pass.
void TickWithFewMoving(benchmark::State& state, int drawMode, bool visitAll) {
    Board board(drawMode, 0);
    board.scene.Tick(10);
    int tick = 0;
    for (auto _ : state) {
        if (tick++ % 20 == 0)
            for (int i = 0; i < 5; ++i) {
                ABall* h = board.hearts[static_cast<size_t>(i * 57)];
                h->path.push_back({h->x + (tick % 40 == 1 ? 20.0 : -20.0), h->y, 0, 1});
            }
        if (visitAll)
            for (auto& clip : board.scene.clips) clip->Wake();
        board.scene.Tick(10);
    }
    state.counters["visited"] = static_cast<double>(board.scene.ClipsWithWork());
}
void BM_TickFewMovingNoDrawing(benchmark::State& state) { TickWithFewMoving(state, 0, false); }
void BM_TickFewMovingNoDrawingVisitAll(benchmark::State& state) { TickWithFewMoving(state, 0, true); }
void BM_TickFewMovingDirty(benchmark::State& state) { TickWithFewMoving(state, OEngine::DrawDirty, false); }
void BM_TickFewMovingDirtyVisitAll(benchmark::State& state) { TickWithFewMoving(state, OEngine::DrawDirty, true); }
BENCHMARK(BM_TickFewMovingNoDrawing);
BENCHMARK(BM_TickFewMovingNoDrawingVisitAll);
BENCHMARK(BM_TickFewMovingDirty);
BENCHMARK(BM_TickFewMovingDirtyVisitAll);

// What the frame loop asks after every tick to decide whether it may rest.
void BM_RestingBoardNextDue(benchmark::State& state) {
    Board board(OEngine::DrawDirty, 0);
    board.scene.Tick(10);
    for (auto _ : state) benchmark::DoNotOptimize(board.scene.NextDueMs());
}
BENCHMARK(BM_RestingBoardNextDue);

// The dirty pass while a burst flies: 150 pieces move a pixel each over the resting board,
// so the pass looks for the clips under many small areas.
void BM_DirtyPassPiecesFlying(benchmark::State& state) {
    Board board(OEngine::DrawDirty, 150);
    board.scene.Tick(10);
    std::vector<OClip*> pieces;
    for (auto& clip : board.scene.clips)
        if (clip->z < -1000) pieces.push_back(clip.get());
    int step = 1;
    for (auto _ : state) {
        step = -step;
        for (OClip* p : pieces) p->x += step;
        board.scene.RedrawDirty();
    }
}
BENCHMARK(BM_DirtyPassPiecesFlying);

void BM_FullRedrawHeartsAndPieces(benchmark::State& state) {
    Board board(OEngine::DrawFull, 150);
    for (auto _ : state) board.scene.Redraw();
}
BENCHMARK(BM_FullRedrawHeartsAndPieces);

}  // namespace
