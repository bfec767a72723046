// The whole program on the headless platform, driven by a script on the virtual clock.
#include "app/ScriptedRun.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "platform/shutdown_signals.h"

namespace rubello {

namespace {

// Real-time holds sleep in 10 ms slices, so a shutdown signal is noticed within about one slice.
constexpr int HoldSliceMs = 10;

// Stands still in real time; a shutdown signal ends it, so the program then closes at once.
void HoldRealTime(int ms) {
    // The steady clock is unaffected by changes to the wall clock.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!ShutdownSignalled() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(HoldSliceMs));
}

}  // namespace

ScriptedRun::ScriptedRun() {
    // The raw pointer is taken before ownership passes to the window, since owned is empty after
    // the move.
    auto owned = std::make_unique<HeadlessPlatform>();
    headless = owned.get();
    window.AttachPlatform(std::move(owned));
}

void ScriptedRun::At(uint32_t ms, std::function<void()> action) { headless->ScheduleAt(ms, std::move(action)); }

void ScriptedRun::Schedule(const ScriptStep& step, uint32_t at, const std::string& outDir) {
    using Kind = ScriptStep::Kind;
    // Every message carries the step's x and y; key and code default to 0.
    auto post = [&](MessageType type, int key = 0, unsigned code = 0) {
        headless->PostAt(at, {.type = type, .x = step.x, .y = step.y, .key = key, .code = code});
    };
    const MessageType down = step.right ? MessageType::RButtonDown : MessageType::LButtonDown;
    const MessageType up = step.right ? MessageType::RButtonUp : MessageType::LButtonUp;
    switch (step.kind) {
        case Kind::Wait:
            break;
        case Kind::Move:
            post(MessageType::MouseMove);
            break;
        case Kind::Press:
            // A move goes first so that the pointer is at the step's place when the button
            // changes.
            post(MessageType::MouseMove);
            post(down);
            break;
        case Kind::Release:
            post(MessageType::MouseMove);
            post(up);
            break;
        case Kind::Click:
            post(MessageType::MouseMove);
            post(down);
            post(up);
            break;
        case Kind::Key:
            post(MessageType::KeyDown, step.key);
            post(MessageType::KeyUp, step.key);
            break;
        case Kind::Type:
            // Each byte becomes its own Char message; reading it as unsigned char keeps bytes
            // above 127 from turning negative.
            for (unsigned char c : step.text) post(MessageType::Char, c);
            break;
        case Kind::Shot: {
            const std::string path = (std::filesystem::path(outDir) / (step.text + ".png")).string();
            const int line = step.line;
            headless->ScheduleAt(at, [this, path, line] {
                // Only the first failed screenshot is kept, so the reported line is the earliest
                // one.
                if (!headless->SaveFramePng(path) && failure.empty())
                    failure = "line " + std::to_string(line) + ": cannot write " + path;
            });
            break;
        }
        case Kind::Close:
            post(MessageType::SysCommand, 0, ScClose);
            break;
        case Kind::Hold: {
            const int holdMs = step.holdMs;
            // Blocks the window thread at this clock time for holdMs of real time.
            headless->ScheduleAt(at, [holdMs] { HoldRealTime(holdMs); });
            break;
        }
    }
}

bool ScriptedRun::Run(const std::vector<ScriptStep>& steps, const std::string& outDir, std::string& error) {
    if (!window.Start(ShowNormal)) {
        error = "the window could not be created";
        return false;
    }
    window.ShowAndUpdate();
    // Times count from the clock after the window is shown: starting at 0, steps of 100 and 50 ms
    // fall due at 100 and 150.
    uint32_t at = headless->NowMs();
    for (size_t i = 0; i < steps.size(); ++i) {
        at += static_cast<uint32_t>(steps[i].ms);
        // Counted first, so that a step counts as done once its time has come.
        headless->ScheduleAt(at, [this, i] { stepsDone = static_cast<int>(i) + 1; });
        Schedule(steps[i], at, outDir);
    }
    endMs = at;
    // This is scheduled after the last step's own actions at the same time; setting closing before
    // RequestClose makes the close final.
    headless->ScheduleAt(at, [this] {
        window.closing = true;
        window.RequestClose();
    });
    exitCode = window.RunMessageLoop();
    if (!failure.empty()) {
        error = failure;
        return false;
    }
    // If the loop ended early, stepsDone is the index of the first step never reached: with three
    // steps and stepsDone 1, the line of steps[1] is reported.
    if (stepsDone < static_cast<int>(steps.size())) {
        error = "line " + std::to_string(steps[stepsDone].line) + ": the program had already ended";
        return false;
    }
    return true;
}

}  // namespace rubello
