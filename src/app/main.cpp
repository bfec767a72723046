// Entry point of the game: opens the window and runs it until the player closes it.
#include <iostream>

#include "app/OMainWindow.h"
#include "app/command_line.h"
#include "common/paths.h"
#include "platform/InstanceLock.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"
#include "platform/shutdown_signals.h"

namespace {

// A second start on a state folder in use: brings the running copy's window to the front, or
// says why it cannot. Exit status 0 when the running copy answered.
int ReachRunningCopy() {
    using rubello::InstanceLock;
    const std::string folder = rubello::StateRoot();
    switch (InstanceLock::AskToRaise(folder)) {
        case InstanceLock::Answer::Raised:
            return 0;
        case InstanceLock::Answer::NoWindow:
            std::cerr << "Rubello is already starting on " << folder
                      << ", but its window has not appeared; end that copy or wait for it.\n";
            return 1;
        case InstanceLock::Answer::NobodyHome:
            break;
    }
    std::cerr << "Rubello is already running on " << folder << ".\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rubello;
    if (std::optional<int> status = HandleCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    if (!RequireDisplay()) return 1;
    CatchShutdownSignals();
    // One copy per state folder: taken once the window exists; a second start shows the running
    // copy's window instead.
    InstanceLock instance;
    // Lives until the entry point returns, so everything it owns is gone before static
    // destruction.
    OMainWindow window;
    window.instanceLock = &instance;
    window.AttachPlatform(CreatePlatform());
    if (!window.Start(ShowNormal)) {
        switch (window.startFailure) {
            case OMainWindow::StartFailure::CopyRunning:
                return ReachRunningCopy();
            case OMainWindow::StartFailure::NoWindow:
                return 1;
            case OMainWindow::StartFailure::Stopped:
            case OMainWindow::StartFailure::None:
                return 0;
        }
    }
    window.ShowAndUpdate();
    return window.RunMessageLoop();
}
