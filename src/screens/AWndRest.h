// The question before dealing a new board over a game with points.
#pragma once

#include "screens/AWndConfirm.h"

namespace rubello {

class AWndOptions;

// `restartScreen`. Start-up constructs it, then calls `Init`. Its openers set the two public
// members first: the main screen's new-game button sets `newGameMode` with no `optionsOwner`;
// the options screen, changing the level, clears `newGameMode` and attaches itself.
// Closes with 1 when the player confirms, else 0.
class AWndRest : public AWndConfirm {
public:
    AWndRest(OWindow* window, int x, int y, int width, int height);

    // Enter confirms and Escape declines at once, without the button delay.
    int OnKeyUp(int virtualKey, int modifiers) override;
    // Yes: in new-game mode (cleared here) the main screen leaves any demo and starts a fresh
    // game; otherwise its current game deals a new board. No: the attached options screen takes
    // back its level.
    void OnButton(OClip* button) override;

    bool newGameMode = false;
    AWndOptions* optionsOwner = nullptr;
};

}  // namespace rubello
