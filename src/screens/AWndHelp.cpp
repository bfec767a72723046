// The help screen: its layout, and closing it back to the game.
#include "screens/AWndHelp.h"

#include <memory>

#include "common/Rect.h"
#include "engine/engine_tables.h"
#include "persistence/settings.h"
#include "platform/OWindow.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/help_text.h"
#include "screens/screens.h"
#include "widgets/AScrollText.h"
#include "widgets/OClipButton.h"
#include "widgets/widget_tables.h"

namespace rubello {

AWndHelp::AWndHelp(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndHelp::Init() {
    // The background goes at depth 1000 and the title at 100; `SortByDepth` at the end puts them
    // in order with the button and the text.
    AddClipCopy(this, TableEntry(rubello::clips, BackgroundClip), 0, 0, BackgroundDepth);
    AddClipCopy(this, TableEntry(rubello::clips, TitleClip), -1, TitleY, TitleDepth);
    closeButton = AddButton(this, TableEntry(buttonClips, CloseButtonClip), CloseButtonX, CloseButtonY, 0);
    if (closeButton) closeButton->id = CloseButtonId;
    // The text style is built from the screen's background colour, so that colour has to be set
    // before `Init` runs.
    const FontStyle style = HelpTextStyle(backgroundColour);
    helpText = AddClip(std::make_unique<AScrollText>(&style, HelpTextX, HelpTextY, HelpTextWidth, HelpTextHeight,
                                                     HelpText, AlignLeft, false, 0));
    // Sorting happens once, after every clip has been added, so the clips added later are ordered
    // as well.
    SortByDepth();
}

void AWndHelp::OnButton(OClip* button) {
    if (button && button == closeButton) CloseHelp();
}

int AWndHelp::OnKeyUp(int virtualKey, int /*modifiers*/) {
    // Returns 1 only for Enter (13) or Escape, the keys it handles; every other key returns 0 and
    // goes unhandled.
    if (virtualKey != EnterKey && virtualKey != VkEscape) return 0;
    CloseHelp();
    return 1;
}

void AWndHelp::CloseHelp() {
    // Whether a screen lay below is read before `Close(0)`. That answer decides whether the main
    // screen has to be started here.
    const bool overAScreen = previous != nullptr;
    Close(0);
    if (overAScreen || !mainScreen) return;
    // Opened with nothing below: the game starts here, in a window shaped like the main screen.
    if (window) {
        int screenWidth = 0, screenHeight = 0;
        window->GetScreenSize(screenWidth, screenHeight);
        const int w = mainScreen->width, h = mainScreen->height;
        window->SetWindowRegion(Rect{0, 0, w, h}, WindowCorner, WindowCorner);
        // Centres the window on the desktop: on a 1920×1080 screen, an 800×600 main screen is
        // placed at (560, 240).
        window->MoveTo((screenWidth - w) / 2, (screenHeight - h) / 2, w, h);
    }
    // The engine slot is cleared and the game number reset, then a game starts and the main screen
    // opens into that slot.
    currentEngine = nullptr;
    GameNumber = 0;
    mainScreen->StartGame(false, false);
    mainScreen->Open(&currentEngine);
}

}  // namespace rubello
