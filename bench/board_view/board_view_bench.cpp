// The board view on the virtual clock: processor time per move of a whole game, and the
// heaviest tick (a full-board burst with its pieces in flight), against copying one 800 × 600
// frame. Every animation step is ticked and the scene drawn into its back buffer; nothing is
// presented. Needs the data tree the build generates.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "board_view/SmallBalls.h"
#include "board_view/ZarnikFieldVisual.h"
#include "board_view/ZarnikScreenPresenter.h"
#include "board_view/sprite_tables.h"
#include "engine/EffectsOverlay.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "game/Zarnik.h"
#include "persistence/settings.h"
#include "widgets/widget_tables.h"

namespace {

using namespace rubello;

constexpr int Width = 800;
constexpr int Height = 600;
constexpr int TickMs = 10;

template <class T>
bool LoadTable(std::vector<std::unique_ptr<T>>& table, const char* folder, const char* suffix, int count) {
    table.clear();
    for (int n = 0; n < count; ++n) {
        const std::string name = folder + std::to_string(n) + suffix;
        auto clip = std::make_unique<T>();
        if (!clip->Load((std::filesystem::path(RUBELLO_DATA_DIR) / name).string())) return false;
        table.push_back(std::move(clip));
    }
    return true;
}

// The sprite tables as start-up fills them; false without the data tree.
bool LoadTables() {
    static const bool loaded = [] {
        if (!LoadTable(pieceClips, "clp/ball/", "d.clp", 12) ||
            !LoadTable(heartPrototypes, "clp/ball/", ".clp", 12) ||
            !LoadTable(heartDesigns, "clp/ball/", ".clp", 12) ||
            !LoadTable(mainClips, "clp/mainwnd/", ".clp", 4) || !LoadTable(clips, "clp/", ".clp", 36) ||
            !LoadTable(alphabetClips, "clp/alphabet/", ".clp", 2))
            return false;
        for (int n = 0; n < 12; ++n) {
            heartPrototypes[n]->colour = heartDesigns[n]->colour = n;
            heartPrototypes[n]->frameDelay = heartDesigns[n]->frameDelay = 0;
            pieceClips[n]->frameDelay = 0;
        }
        return true;
    }();
    return loaded;
}

// The main screen with a game on it, ticked as the main window ticks it: the particles, the
// game (which drives the board and its view), then the scene, drawn into its back buffer only.
struct Table {
    OEngine screen{nullptr, 0, 0, Width, Height};
    SmallBalls particles;
    std::unique_ptr<Zarnik> game;

    Table() {
        const auto home = std::filesystem::temp_directory_path() / "rubello-view-bench";
        std::filesystem::create_directories(home);
        setenv("RUBELLO_HOME", home.c_str(), 1);
        effectsOverlay = &particles;
        Level = 2;
        screen.backgroundColour = 0xF9E1D6;
        screen.drawMode = OEngine::DrawDirty;
        screen.Open(nullptr);
        game = std::make_unique<Zarnik>(std::make_unique<ZarnikScreenPresenter>(screen, [] {}),
                                        BoardType::squares);
    }
    ~Table() {
        game.reset();
        particles.RemoveAll();
        effectsOverlay = nullptr;
    }
    void Tick() {
        particles.Tick(TickMs);
        game->Tick(TickMs);
        screen.Tick(TickMs);
    }
    bool Over() const {
        const GameState s = game->State();
        return s == GameState::noMovesLeft || s == GameState::gameOverPause;
    }
    void PlayUntilSettled() {
        while (game->State() != GameState::awaitingClick && !Over()) Tick();
    }
    // Clicks the first cell whose group may burst; false when there is none.
    bool Move() {
        for (int i = 0; i < BoardCells; ++i) {
            const int x = BoardOriginX + CellSize * (i % BoardColumns) + CellSize / 2;
            const int y = BoardOriginY + CellSize * (i / BoardColumns) + CellSize / 2;
            if (!game->AcceptsClick(x, y)) continue;
            game->OnClick(x, y);
            PlayUntilSettled();
            return true;
        }
        return false;
    }
};

// Processor time of this thread: the machine may be busy with other work.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<uint8_t> from(Width * Height * 3, 0x5A), to(Width * Height * 3);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame);

// One iteration is a whole game at Master level: the board appearing, then every move until
// no group is left; the counter gives the processor time per move.
void BM_WholeGamePerMove(benchmark::State& state) {
    if (!LoadTables()) return state.SkipWithError("no data tree under " RUBELLO_DATA_DIR);
    Table table;
    int64_t moves = 0;
    for (auto _ : state) {
        table.game->NewGame(false);
        table.PlayUntilSettled();
        while (!table.Over() && table.Move()) ++moves;
    }
    state.counters["moves/game"] = benchmark::Counter(static_cast<double>(moves) / static_cast<double>(state.iterations()));
    state.counters["per move"] = benchmark::Counter(
        static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_WholeGamePerMove)->Unit(benchmark::kMillisecond);

// The tick that bursts five hearts while the pieces of earlier ones fly: every heart of a full
// board is queued, and only the step ticks with at least 100 pieces in flight are timed, in
// processor time.
void BM_HeaviestBurstTick(benchmark::State& state) {
    if (!LoadTables()) return state.SkipWithError("no data tree under " RUBELLO_DATA_DIR);
    Table table;
    ZarnikFieldVisual* view = nullptr;
    int64_t pieces = 0;
    double viewSeconds = 0, sceneSeconds = 0;
    for (auto _ : state) {
        for (;;) {
            if (table.game->State() != GameState::bursting) {
                table.game->NewGame(false);
                table.PlayUntilSettled();
                view = static_cast<ZarnikFieldVisual*>(table.game->Field()->View());
                table.game->SetState(GameState::bursting);
                view->QueueBurst(-1);
                for (int i = 0; i < BoardCells; ++i) {
                    view->QueueBurst(i);
                    if (i % BoardColumns == 0) view->QueueBurst(-1);
                }
                view->StartBurst();
            }
            const bool stepDue = view->burstWait <= 0 && !view->burstQueue.empty();
            if (stepDue && table.particles.pieces.size() >= 100) break;
            table.Tick();
        }
        pieces += static_cast<int64_t>(table.particles.pieces.size());
        // The same steps as Table::Tick, each timed: the pieces' fading, the game with the
        // view's burst step, and the scene's movement and drawing.
        const double start = ThreadSeconds();
        table.particles.Tick(TickMs);
        const double faded = ThreadSeconds();
        table.game->Tick(TickMs);
        const double stepped = ThreadSeconds();
        table.screen.Tick(TickMs);
        const double drawn = ThreadSeconds();
        state.SetIterationTime(drawn - start);
        viewSeconds += stepped - faded;
        sceneSeconds += drawn - stepped;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pieces"] = benchmark::Counter(static_cast<double>(pieces) / n);
    state.counters["view us"] = benchmark::Counter(viewSeconds * 1e6 / n);
    state.counters["scene us"] = benchmark::Counter(sceneSeconds * 1e6 / n);
}
BENCHMARK(BM_HeaviestBurstTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
