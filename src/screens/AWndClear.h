// The question before deleting the high scores of the current level.
#pragma once

#include "screens/AWndConfirm.h"

namespace rubello {

// `clearScreen`, opened by the top ten screen. Start-up constructs it, then calls `Init`.
class AWndClear : public AWndConfirm {
public:
    AWndClear(OWindow* window, int x, int y, int width, int height);

    // Yes empties the current level of the main screen's table and re-opens the top ten screen
    // on the emptied list; no only closes the dialog.
    void OnButton(OClip* button) override;
};

}  // namespace rubello
