// What a move's save costs the frame loop now that the game file and the options file are
// written by their own thread: the copies handed to the writer, against the reference of
// writing both on the frame thread. Goal: under 0.2 ms per move on the frame path.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/StateWriter.h"
#include "engine/settings_actions.h"
#include "game/Zarnik.h"
#include "game/board_geometry.h"
#include "persistence/OConfig.h"
#include "persistence/settings.h"

namespace {

using namespace rubello;

constexpr int TableEntries = 300;  // years of evenings
constexpr int MovesPlayed = 5;
// A game has a few hundred moves at most, so its file stays as small as a real one.
constexpr int MovesTimed = 300;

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

// The frame thread's part of one move's save; `handOptions` deals with the options file.
template <typename HandOptions>
void SaveMove(SavedGame& saved, HandOptions handOptions) {
    saved.game->Store().RecordClick(100, 100);
    saved.game->Store().Flush();
    saved.game->SaveState();
    handOptions();
}

SavedGame& Game() {
    static SavedGame saved;
    return saved;
}

// A move's save as the frame thread makes it: its click into the game file, the game's keys
// into the configuration, the file handed to the writer, and a copy of everything the options
// file holds handed over too.
void BM_MoveSaveHandedToWriter(benchmark::State& state) {
    SavedGame& saved = Game();
    StateWriter writer;
    saved.game->Store().SetSink(&writer);
    for (auto _ : state) SaveMove(saved, [&] { writer.Post(SnapshotOptions(nullptr, nullptr, saved.scores)); });
    writer.Finish();
    saved.game->Store().SetSink(nullptr);
    state.counters["options_writes"] = writer.OptionsWritesDone();
}
BENCHMARK(BM_MoveSaveHandedToWriter)->Unit(benchmark::kMicrosecond)->Iterations(MovesTimed);

// Reference: the same save with both files encoded and written (synced, renamed) on the
// frame thread.
void BM_MoveSaveWrittenOnFrameThread(benchmark::State& state) {
    SavedGame& saved = Game();
    for (auto _ : state) SaveMove(saved, [&] { benchmark::DoNotOptimize(WriteOptions(nullptr, nullptr, saved.scores)); });
}
BENCHMARK(BM_MoveSaveWrittenOnFrameThread)->Unit(benchmark::kMicrosecond)->Iterations(MovesTimed);

}  // namespace
