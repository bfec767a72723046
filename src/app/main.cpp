// Entry point of the game: opens the window and runs it until the player closes it.
#include <iostream>

#include "app/OMainWindow.h"
#include "app/command_line.h"
#include "common/file_io.h"
#include "common/paths.h"
#include "platform/InstanceLock.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"
#include "platform/shutdown_signals.h"

int main(int argc, char** argv) {
    using namespace rubello;
    if (std::optional<int> status = HandleCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    if (!RequireDisplay()) return 1;
    // One copy per state folder: a second start shows the running copy's window instead.
    InstanceLock instance;
    switch (instance.Acquire(StateRoot())) {
        case InstanceLock::Result::Held:
            if (!InstanceLock::AskToRaise(StateRoot())) std::cerr << "Rubello is already running.\n";
            return 0;
        case InstanceLock::Result::Failed:
            // The folder will fail the saves too; the game still plays, as without a lock.
            break;
        case InstanceLock::Result::Acquired:
            instance.Listen();
            // Holding the lock, no other copy can be writing here: sweep what killed writes left.
            RemoveStaleTemporaries(StateRoot());
            break;
    }
    CatchShutdownSignals();
    // Lives until the entry point returns, so everything it owns is gone before static
    // destruction.
    OMainWindow window;
    window.instanceLock = &instance;
    window.AttachPlatform(CreatePlatform());
    if (!window.Start(ShowNormal)) return 0;
    window.ShowAndUpdate();
    return window.RunMessageLoop();
}
