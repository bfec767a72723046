// The restart question.
#include "screens/AWndRest.h"

#include "game/Zarnik.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/AWndOptions.h"
#include "screens/screens.h"

namespace rubello {

AWndRest::AWndRest(OWindow* window, int x, int y, int width, int height)
    : AWndConfirm(window, x, y, width, height, "START NEW", "GAME ?") {}

int AWndRest::OnKeyUp(int key, int modifiers) {
    if (key == VkReturn) {
        OnButton(yesButton);
        return 0;
    }
    return AWndConfirm::OnKeyUp(key, modifiers);
}

void AWndRest::OnButton(OClip* button) {
    if (!button) return;
    if (button == yesButton) {
        if (newGameMode) {
            newGameMode = false;
            if (mainScreen) {
                mainScreen->EndDemo();
                mainScreen->StartGame(true, false);
            }
        } else if (mainScreen && mainScreen->game) {
            mainScreen->game->NewGame(false);
        }
        Close(1);
    } else if (button == noButton) {
        if (optionsOwner) optionsOwner->RestoreLevel();
        Close(0);
    }
}

}  // namespace rubello
