// Runs the whole program on the headless platform, as one process start would, with a state
// folder of its own and the build's data tree.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/ScriptedRun.h"
#include "temp_folder.h"

namespace rubello::apptest {

using TempFolder = rubello::testing::TempFolder;

bool HaveDataTree();

// Puts the process-wide state a program start finds back to what a new process has: settings,
// configuration, game flags and the main screen's own globals.
void ResetProcessState();

// One run of the program: `script` in the script language, `home` as the state folder; the
// checks run at their clock times. Screenshots go to the build's tests/pictures.
struct ProgramRun {
    explicit ProgramRun(const TempFolder& home);
    // Adds a check at `ms` of the run's clock.
    ProgramRun& At(uint32_t ms, std::function<void(ScriptedRun&)> check);
    // Runs to the script's end; false (with `error`) as ScriptedRun::Run.
    bool Run(const std::string& script);

    std::unique_ptr<ScriptedRun> run;
    std::string error;
};

// Where the tests' screenshots go.
std::string PictureFolder();

// The start of every run: past the intro (a key press; on the main screen it does nothing)
// and through the dealing of the first board.
inline constexpr char PassIntroAndDeal[] = "wait 100\nkey Space\nwait 2500\n";
// Clock time at which PassIntroAndDeal is done.
inline constexpr uint32_t DealtMs = 2600;

// Input posted now, as a player would give it.
void ClickAt(ScriptedRun& run, int x, int y);
void KeyPress(ScriptedRun& run, int key);

// Window position of the middle of a cell of the board's first pair (scanning from cell 0);
// false when the board has none.
bool FindPair(ScriptedRun& run, int& x, int& y);

// What the running game holds: its board's cells, score and colours in play.
struct GameSnapshot {
    std::vector<int> cells;
    int score = -1;
    std::vector<int> colours;
    bool operator==(const GameSnapshot&) const = default;
};
GameSnapshot Snapshot();

}  // namespace rubello::apptest
