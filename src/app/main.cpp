// Entry point of the game: opens the window and runs it until the player closes it.
#include "app/PreviewWindow.h"
#include "platform/display_check.h"
#include "platform/platform_factory.h"

int main() {
    using namespace rubello;
    if (!RequireDisplay()) return 1;
    PreviewWindow window;
    window.AttachPlatform(CreatePlatform());
    window.backgroundColour = PreviewWindow::ScreenColour;
    window.popupStyle = true;
    window.fixedSize = true;
    window.SetTickPeriod(PreviewWindow::TickPeriodMs);
    // The window says itself why it could not be created.
    if (!window.Create("Main", "OMainWindow", 800, 600, ShowNormal)) return 1;
    window.ShowAndUpdate();
    return window.RunMessageLoop();
}
