// Replays 1000 recorded games headless (every level; demo play and random play), as the replay
// verifier does, in moves per second. Goal: a whole game under 1 ms on average. Also the
// worst-case undo, which replays a whole game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Random.h"
#include "game/Zarnik.h"
#include "game/game_flags.h"
#include "game/replay_verify.h"
#include "persistence/settings.h"

namespace {

using namespace rubello;
namespace fs = std::filesystem;

constexpr int GameCount = 1000;

// The cell a player would click: the demo's choice (the group holding the highest cell) or a
// random cell with a same-coloured neighbour; -1 when there is none.
int ChooseCell(const std::vector<int>& cells, bool demoPlay) {
    std::vector<int> candidates;
    for (int i = BoardCells - 1; i >= 0; --i) {
        if (cells[i] == EmptyCell) continue;
        int column = i % BoardColumns;
        bool pair = (column > 0 && cells[i - 1] == cells[i]) ||
                    (column < BoardColumns - 1 && cells[i + 1] == cells[i]) ||
                    (i >= BoardColumns && cells[i - BoardColumns] == cells[i]) ||
                    (i + BoardColumns < BoardCells && cells[i + BoardColumns] == cells[i]);
        if (!pair) continue;
        if (demoPlay) return i;
        candidates.push_back(i);
    }
    if (candidates.empty()) return -1;
    return candidates[Random::Next() % candidates.size()];
}

// Plays and records one whole game with the game's own headless play; its game file is the
// replay file afterwards.
void RecordGame(int level, bool demoPlay) {
    Level = level;
    Zarnik game(nullptr, BoardType::squares);
    game.NewGame(false);
    while (game.State() == GameState::awaitingClick) {
        int cell = ChooseCell(game.Field()->Cells(), demoPlay);
        if (cell < 0) break;
        int x = 0;
        int y = 0;
        game.Field()->CellOrigin(cell, x, y);
        game.OnClick(x + 5 + Random::Next() % 20, y + 5 + Random::Next() % 20);
    }
    game.Tick(1);
    game.Tick(GameOverPause + 1);
}

// A state folder of its own for the games' files, removed at exit.
class StateFolder {
public:
    StateFolder() {
        std::string pattern = (fs::temp_directory_path() / "rubello_game_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        path = pattern;
        ::setenv("RUBELLO_HOME", path.c_str(), 1);
    }
    ~StateFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    StateFolder(const StateFolder&) = delete;
    StateFolder& operator=(const StateFolder&) = delete;

    fs::path path;
};

StateFolder& BenchFolder() {
    static StateFolder folder;
    return folder;
}

// A folder of recorded games.
class RecordedGames {
public:
    RecordedGames() {
        const fs::path folder = BenchFolder().path;
        for (int i = 0; i < GameCount; ++i) {
            RecordGame(i % 3, i % 2 == 0);
            fs::path file = folder / ("game" + std::to_string(i) + ".dat");
            fs::rename(folder / "ZarnikSquares_repl.dat", file);
            files.push_back(file.string());
        }
    }

    std::vector<std::string> files;
};

void BM_ReplayRecordedGames(benchmark::State& state) {
    static RecordedGames games;
    int64_t moves = 0;
    for (auto _ : state) {
        for (const std::string& file : games.files) {
            ReplayOutcome outcome;
            std::string error;
            if (!VerifyReplay(file, outcome, error)) {
                state.SkipWithError(error.c_str());
                return;
            }
            moves += outcome.moves;
            benchmark::DoNotOptimize(outcome.score);
        }
    }
    state.SetItemsProcessed(moves);
    // Seconds per game, shown with its SI prefix ("503us").
    state.counters["time_per_game"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * GameCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["moves_per_game"] =
        static_cast<double>(moves) / (static_cast<double>(state.iterations()) * GameCount);
}
BENCHMARK(BM_ReplayRecordedGames)->Unit(benchmark::kMillisecond);

// Takes back the last move of a long Master game and makes it again: the worst case of undo,
// every earlier move replayed from the record, and the game file rewritten each time.
// Goal: an undo well inside one 10 ms tick.
void BM_UndoRedoLastMove(benchmark::State& state) {
    BenchFolder();
    Level = 2;
    Random::Seed(7);
    Zarnik game(nullptr, BoardType::squares);
    game.NewGame(false);
    int moves = 0;
    while (game.State() == GameState::awaitingClick) {
        int cell = ChooseCell(game.Field()->Cells(), false);
        int x = 0;
        int y = 0;
        game.Field()->CellOrigin(cell, x, y);
        game.OnClick(x + 5, y + 5);
        ++moves;
    }
    for (auto _ : state) {
        if (!game.Undo() || !game.Redo()) {
            state.SkipWithError("undo refused");
            return;
        }
    }
    state.counters["moves_replayed"] = moves;
    state.counters["time_per_undo"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UndoRedoLastMove)->Unit(benchmark::kMillisecond);

}  // namespace
