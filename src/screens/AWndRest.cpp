// The restart question.
#include "screens/AWndRest.h"

#include "engine/engine_tables.h"
#include "game/Zarnik.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/AWndDeal.h"
#include "screens/AWndOptions.h"
#include "screens/screens.h"
#include "widgets/widget_tables.h"

namespace rubello {

// The confirm base gets the two halves of the question, "START NEW" and "GAME ?", and builds the
// yes and no buttons around them.
AWndRest::AWndRest(OWindow* window, int x, int y, int width, int height)
    : AWndConfirm(window, x, y, width, height, "START NEW", "GAME ?") {}

// The base runs first so that yes and no exist before the two deal choices are added. A choice
// gets its id only when AddButton returned a button, so a missing clip leaves the field null, and
// every later use checks for that.
void AWndRest::Init() {
    AWndConfirm::Init();
    dealButton = AddButton(this, TableEntry(buttonClips, DealClip), DealX, ChoicesY, 0);
    if (dealButton) dealButton->id = DealId;
    dailyButton = AddButton(this, TableEntry(buttonClips, DailyClip), DailyX, ChoicesY, 0);
    if (dailyButton) dailyButton->id = DailyId;
}

// The choices' visibility is set before the base Open runs. The main screen opening with
// `newGameMode` and no deal shows both choices. A deal already named, or the options screen's
// opening with `newGameMode` cleared, hides both.
void AWndRest::Open(OEngine** slot) {
    // The deal choices belong to the new-game question only, and not to a question that
    // already names its deal.
    const bool choices = newGameMode && !deal;
    if (dealButton) dealButton->visible = choices;
    if (dailyButton) dailyButton->visible = choices;
    AWndConfirm::Open(slot);
}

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
            // Copies are taken before both fields are cleared, so the next opener starts from
            // empty fields while StartDeal still receives this opener's choice.
            const std::optional<DealRecord> chosen = deal;
            const std::optional<int> level = dealLevel;
            deal.reset();
            dealLevel.reset();
            if (mainScreen && chosen) {
                mainScreen->StartDeal(*chosen, level);
            } else if (mainScreen) {
                mainScreen->EndDemo();
                mainScreen->StartGame(true, false);
            }
        } else if (mainScreen && mainScreen->game) {
            mainScreen->game->NewGame(false);
        }
        Close(1);
    } else if (button == noButton) {
        // No hands the pending level change back to the options screen when that screen opened the
        // question. It also clears the mode and the deal so that a later opener starts clean.
        if (optionsOwner) optionsOwner->RestoreLevel();
        newGameMode = false;
        deal.reset();
        dealLevel.reset();
        Close(0);
    } else if (button == dealButton && dealButton->visible) {
        newGameMode = false;
        Close(0);
        if (dealScreen && mainScreen) {
            dealScreen->CentreInWindow(80);
            dealScreen->Open(mainScreen->currentSlot);
        }
    } else if (button == dailyButton && dailyButton->visible) {
        newGameMode = false;
        // The daily deal is today's date with its number, and it has no level of its own, so the
        // player's level applies.
        Close(1);
        const CalendarDate today = LocalToday();
        if (mainScreen) mainScreen->StartDeal({DailyDealNumber(today), today}, std::nullopt);
    }
}

}  // namespace rubello
