// What a move's save costs the frame loop now that the options file is written by its own
// thread: the copy of the state handed to the writer, against the reference of encoding and
// writing the file on the frame thread. Also the game file's own write, which stays on the
// frame thread. Goal: the options file's share under 0.2 ms per move.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/OptionsWriter.h"
#include "engine/settings_actions.h"
#include "game/Zarnik.h"
#include "game/board_geometry.h"
#include "persistence/OConfig.h"
#include "persistence/settings.h"

namespace {

using namespace rubello;

constexpr int TableEntries = 300;  // years of evenings
constexpr int MovesPlayed = 5;

// A state folder of its own and a game in progress: a full board saved in the configuration,
// its game file, and a long score table.
struct SavedGame {
    SavedGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rubello-bench-XXXXXX").string();
        home = mkdtemp(pattern.data()) ? pattern : ".";
        setenv("RUBELLO_HOME", home.c_str(), 1);
        AutoSave = true;
        game = std::make_unique<Zarnik>(nullptr, BoardType::squares);
        game->NewGame(false);
        for (int move = 0; move < MovesPlayed; ++move) PlayFirstPair();
        for (int i = 0; i < TableEntries; ++i)
            scores.AddEntry("5-2-2003\tPlayer " + std::to_string(i % 7) + "\t" + std::to_string(i % 3) + "\t" +
                            std::to_string(10 * i));
    }
    ~SavedGame() {
        game.reset();
        std::error_code error;
        std::filesystem::remove_all(home, error);
    }
    void PlayFirstPair() {
        const std::vector<int>& cells = game->Field()->Cells();
        for (int i = 0; i + 1 < BoardCells; ++i) {
            if (cells[i] < 0 || i % BoardColumns == BoardColumns - 1 || cells[i + 1] != cells[i]) continue;
            int x = 0, y = 0;
            game->Field()->CellOrigin(i, x, y);
            game->OnClick(x + CellSize / 2, y + CellSize / 2);
            return;
        }
    }

    std::string home;
    std::unique_ptr<Zarnik> game;
    TScoresTable scores;
};

SavedGame& Game() {
    static SavedGame saved;
    return saved;
}

// The frame thread's part of a move's save: the game's keys into the configuration, then a
// copy of everything the options file holds handed to the writer.
void BM_MoveSaveHandedToWriter(benchmark::State& state) {
    SavedGame& saved = Game();
    OptionsWriter writer;
    for (auto _ : state) {
        saved.game->SaveState();
        writer.Post(SnapshotOptions(nullptr, nullptr, saved.scores));
    }
    writer.Finish();
    state.counters["writes"] = writer.WritesDone();
}
BENCHMARK(BM_MoveSaveHandedToWriter)->Unit(benchmark::kMicrosecond);

// Reference: the same save with the options file encoded and written (synced, renamed) on
// the frame thread.
void BM_MoveSaveWrittenOnFrameThread(benchmark::State& state) {
    SavedGame& saved = Game();
    for (auto _ : state) {
        saved.game->SaveState();
        WriteOptions(nullptr, nullptr, saved.scores);
    }
}
BENCHMARK(BM_MoveSaveWrittenOnFrameThread)->Unit(benchmark::kMicrosecond);

// The game file's write of one move (8 bytes appended, the file replaced and synced), which
// the move still makes on the frame thread.
void BM_GameFileFlushOfAMove(benchmark::State& state) {
    SavedGame& saved = Game();
    for (auto _ : state) {
        saved.game->Store().RecordClick(100, 100);
        saved.game->Store().Flush();
    }
}
// A game has a few hundred moves at most, so its file stays as small as a real one.
BENCHMARK(BM_GameFileFlushOfAMove)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
