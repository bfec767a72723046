// Entry point of the game: opens the window and runs it until the player closes it.
#include "app/OMainWindow.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"

int main() {
    using namespace rubello;
    if (!RequireDisplay()) return 1;
    // Lives until the entry point returns, so everything it owns is gone before static
    // destruction.
    OMainWindow window;
    window.AttachPlatform(CreatePlatform());
    if (!window.Start(ShowNormal)) return 0;
    window.ShowAndUpdate();
    return window.RunMessageLoop();
}
