// Entry point of the game: opens the window and runs it until the player closes it.
#include <iostream>

#include "app/OMainWindow.h"
#include "app/command_line.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"

int main(int argc, char** argv) {
    using namespace rubello;
    if (std::optional<int> status = HandleCommandLine(argc, argv, std::cout, std::cerr)) return *status;
    if (!RequireDisplay()) return 1;
    // Lives until the entry point returns, so everything it owns is gone before static
    // destruction.
    OMainWindow window;
    window.AttachPlatform(CreatePlatform());
    if (!window.Start(ShowNormal)) return 0;
    window.ShowAndUpdate();
    return window.RunMessageLoop();
}
