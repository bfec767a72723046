// The quit question.
#include "screens/AWndExit.h"

#include "platform/OWindow.h"

namespace rubello {

AWndExit::AWndExit(OWindow* window, int x, int y, int width, int height)
    : AWndConfirm(window, x, y, width, height, "QUIT THE", "GAME ?") {}

// Yes and no both close with result 0; the only difference is that yes then asks the window to
// close.
void AWndExit::OnButton(OClip* button) {
    if (button == yesButton) {
        Close(0);
        if (window) window->RequestClose();
    } else if (button == noButton) {
        Close(0);
    }
}

}  // namespace rubello
