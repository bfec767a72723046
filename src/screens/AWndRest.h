// The question before dealing a new board over a game with points.
#pragma once

#include <optional>

#include "game/deal.h"
#include "screens/AWndConfirm.h"

namespace rubello {

class AWndOptions;

// `restartScreen`. Start-up constructs it, then calls `Init`. Its openers set the public
// members first: the main screen sets `newGameMode` with no `optionsOwner` (and the deal a yes
// starts, if any); the options screen, changing the level, clears `newGameMode` and attaches
// itself. In new-game mode two more choices stand under yes and no: "Deal..." asks for a deal
// number, "Today's deal" starts the daily deal. Closes with 1 when the player confirms, else 0.
class AWndRest : public AWndConfirm {
public:
    static constexpr int DealClip = 33;
    static constexpr int DailyClip = 34;
    static constexpr int DealId = 11;
    static constexpr int DailyId = 11;
    static constexpr int DealX = 50;
    static constexpr int DailyX = 175;
    static constexpr int ChoicesY = 252;

    AWndRest(OWindow* window, int x, int y, int width, int height);

    // The yes and no buttons, then the two deal choices.
    void Init();
    void Open(OEngine** slot) override;
    // Enter confirms and Escape declines at once, without the button delay.
    int OnKeyUp(int virtualKey, int modifiers) override;
    // Yes: in new-game mode (cleared here) the main screen leaves any demo and starts a fresh
    // game (`deal` when set); otherwise its current game deals a new board. No: the attached
    // options screen takes back its level. "Deal...": the deal number question opens in its
    // place. "Today's deal": the daily deal starts.
    void OnButton(OClip* button) override;

    bool newGameMode = false;
    AWndOptions* optionsOwner = nullptr;
    std::optional<DealRecord> deal;
    // The level a yes plays `deal` at; none: the player's level.
    std::optional<int> dealLevel;
    OClipButton* dealButton = nullptr;
    OClipButton* dailyButton = nullptr;
};

}  // namespace rubello
