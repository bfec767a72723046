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

namespace rubello::apptest {

// A fresh temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};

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

}  // namespace rubello::apptest
