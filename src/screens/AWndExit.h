// The question before quitting a game with points that are not saved.
#pragma once

#include "screens/AWndConfirm.h"

namespace rubello {

// `exitScreen`, opened by the main screen. Start-up constructs it, then calls `Init`.
class AWndExit : public AWndConfirm {
public:
    AWndExit(OWindow* window, int x, int y, int width, int height);

    // Yes closes the dialog and asks the window to close (the first request shows the closing
    // screen); no only closes the dialog.
    void OnButton(OClip* button) override;
};

}  // namespace rubello
