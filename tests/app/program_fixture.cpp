// Runs the whole program on the headless platform with a state folder of its own.
#include "program_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/Zarnik.h"
#include "game/game_flags.h"
#include "persistence/OConfig.h"
#include "persistence/builtin_settings.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace rubello::apptest {

bool HaveDataTree() { return std::filesystem::is_regular_file(std::filesystem::path(RUBELLO_DATA_DIR) / "clp/0.clp"); }

// Runs share one process, so the globals an earlier run left behind are put back here; the
// configuration is parsed from empty text.
void ResetProcessState() {
    testing::RestoreBuiltInSettings();
    config.Parse("");
    demoRunning = false;
    gameSaved = false;
    savedLevel = 0;
    demoLeftBefore = false;
    pulseClock = 0;
}

// State is reset before the variables are set and before ScriptedRun is made, so the new run
// starts fresh. The variables stay set for the rest of the process.
ProgramRun::ProgramRun(const TempFolder& home) {
    ResetProcessState();
    setenv("RUBELLO_DATA", RUBELLO_DATA_DIR, 1);
    setenv("RUBELLO_HOME", home.path.c_str(), 1);
    run = std::make_unique<ScriptedRun>();
}

// The lambda keeps the ScriptedRun's address, which stays fixed while run owns it. Returning *this
// lets checks chain.
ProgramRun& ProgramRun::At(uint32_t ms, std::function<void(ScriptedRun&)> check) {
    ScriptedRun* target = run.get();
    run->At(ms, [target, check = std::move(check)] { check(*target); });
    return *this;
}

bool ProgramRun::Run(const std::string& script) {
    std::vector<ScriptStep> steps;
    // A script that does not parse fails with error set before any step runs.
    if (!ParseScript(script, steps, error)) return false;
    return run->Run(steps, PictureFolder(), error);
}

std::string PictureFolder() {
    const std::string folder = std::string(RUBELLO_PICTURE_DIR);
    std::error_code error;
    // A failure to create the folder is ignored; the path is returned either way.
    std::filesystem::create_directories(folder, error);
    return folder;
}

void ClickAt(ScriptedRun& run, int x, int y) {
    HeadlessPlatform& headless = run.Headless();
    const uint32_t now = headless.NowMs();
    // All three are posted at the current clock time, in this order: move, press, release.
    headless.PostAt(now, {.type = MessageType::MouseMove, .x = x, .y = y});
    headless.PostAt(now, {.type = MessageType::LButtonDown, .x = x, .y = y});
    headless.PostAt(now, {.type = MessageType::LButtonUp, .x = x, .y = y});
}

void KeyPress(ScriptedRun& run, int key) {
    HeadlessPlatform& headless = run.Headless();
    headless.PostAt(headless.NowMs(), {.type = MessageType::KeyDown, .key = key});
    headless.PostAt(headless.NowMs(), {.type = MessageType::KeyUp, .key = key});
}

bool FindPair(ScriptedRun&, int& x, int& y) {
    if (!mainScreen || !mainScreen->game || !mainScreen->game->Field()) return false;
    const std::vector<int>& cells = mainScreen->game->Field()->Cells();
    for (int i = 0; i < BoardCells; ++i) {
        const int column = i % BoardColumns, row = i / BoardColumns;
        // The column check keeps a last-column cell from matching the first cell of the next row.
        // Negative cells never count as part of a pair.
        const bool right = column + 1 < BoardColumns && cells[i + 1] == cells[i];
        const bool below = row + 1 < BoardRows && cells[i + BoardColumns] == cells[i];
        if (cells[i] >= 0 && (right || below)) {
            // The middle of the first cell of the pair in scan order. For column 2, row 1, x is
            // BoardOriginX + 2 * CellSize + CellSize / 2.
            x = BoardOriginX + column * CellSize + CellSize / 2;
            y = BoardOriginY + row * CellSize + CellSize / 2;
            return true;
        }
    }
    return false;
}

GameSnapshot Snapshot() {
    GameSnapshot snapshot;
    // Without a game, the snapshot stays empty with score -1.
    if (!mainScreen || !mainScreen->game) return snapshot;
    const Zarnik& game = *mainScreen->game;
    if (game.Field()) snapshot.cells = game.Field()->Cells();
    snapshot.score = game.Score();
    // Only the first ColoursLeft entries are kept as the colours in play.
    snapshot.colours.assign(game.Colours().begin(), game.Colours().begin() + game.ColoursLeft());
    return snapshot;
}

}  // namespace rubello::apptest
