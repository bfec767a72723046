// The whole program on the headless platform, driven by a script on the virtual clock.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/OMainWindow.h"
#include "app/input_script.h"
#include "platform/headless/HeadlessPlatform.h"

namespace rubello {

// Starts the program as the entry point does, at clock 0, then plays the steps: each input
// arrives at the clock time the waits before it add up to, each screenshot is taken then.
// When the steps are done the window is closed for good (as the window manager's second
// close does), so the options file is written as at a real exit.
class ScriptedRun {
public:
    ScriptedRun();
    ScriptedRun(const ScriptedRun&) = delete;
    ScriptedRun& operator=(const ScriptedRun&) = delete;

    // Runs `action` on the window thread when the clock reaches `ms` (before input due then);
    // tests look at the program this way. Call before Run.
    void At(uint32_t ms, std::function<void()> action);
    // Runs the program with `steps`, screenshots going to `outDir`. False with one line in
    // `error` when a screenshot could not be written or the program ended before a step.
    bool Run(const std::vector<ScriptStep>& steps, const std::string& outDir, std::string& error);

    OMainWindow& Window() { return window; }
    HeadlessPlatform& Headless() { return *headless; }
    // The message loop's result; -1 when the window could not be created.
    int exitCode = -1;
    // Clock time at which the last step was due.
    uint32_t endMs = 0;

private:
    void Schedule(const ScriptStep& step, uint32_t at, const std::string& outDir);

    OMainWindow window;
    HeadlessPlatform* headless = nullptr;
    int stepsDone = 0;
    std::string failure;
};

}  // namespace rubello
