// Entry point of the game: opens the window and runs it until the player closes it.
#include <iostream>
#include <optional>

#include "app/OMainWindow.h"
#include "app/command_line.h"
#include "common/paths.h"
#include "platform/InstanceLock.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"
#include "platform/shutdown_signals.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace {

int DealNotStarted(const std::optional<rubello::DealRecord>& deal) {
    if (!deal) return 0;
    std::cerr << "rubello: Rubello is already running; deal " << deal->number
              << " was not started (choose \"Deal...\" on its new-game question)\n";
    return 1;
}

// A second start on a state folder in use: brings the running copy's window to the front, or
// says why it cannot. Exit status 0 when the running copy answered. A deal asked for is not
// handed over (the running copy keeps its game): that is said, with status 1.
int ReachRunningCopy(const std::optional<rubello::DealRecord>& deal) {
    using rubello::InstanceLock;
    const std::string folder = rubello::StateRoot();
    switch (InstanceLock::AskToRaise(folder)) {
        case InstanceLock::Answer::Raised:
            return DealNotStarted(deal);
        case InstanceLock::Answer::NoWindow:
            std::cerr << "Rubello is already starting on " << folder
                      << ", but its window has not appeared; end that copy or wait for it.\n";
            return 1;
        case InstanceLock::Answer::NobodyHome:
            break;
    }
    std::cerr << "Rubello is already running on " << folder << ".\n";
    return DealNotStarted(deal);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace rubello;
    const CommandLine commandLine = ReadCommandLine(argc, argv, std::cout, std::cerr);
    if (commandLine.exitStatus) return *commandLine.exitStatus;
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
                return ReachRunningCopy(commandLine.deal);
            case OMainWindow::StartFailure::NoWindow:
                return 1;
            case OMainWindow::StartFailure::Stopped:
            case OMainWindow::StartFailure::None:
                return 0;
        }
    }
    if (commandLine.deal && mainScreen) {
        mainScreen->pendingDeal = commandLine.deal;
        mainScreen->pendingLevel = commandLine.level;
    }
    window.ShowAndUpdate();
    return window.RunMessageLoop();
}
