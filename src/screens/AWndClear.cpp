// The clear-records question.
#include "screens/AWndClear.h"

#include <string>

#include "persistence/options_changes.h"
#include "persistence/settings.h"
#include "screens/AMainWindow.h"
#include "screens/AWndTop10.h"
#include "screens/screens.h"

namespace rubello {

AWndClear::AWndClear(OWindow* window, int x, int y, int width, int height)
    : AWndConfirm(window, x, y, width, height, "DELETE ALL", " RECORDS ?") {}

// Yes clears the table entry keyed by Level as text. The top ten screen is then closed and opened
// again into `currentEngine`, so it shows the emptied list.
void AWndClear::OnButton(OClip* button) {
    if (button == yesButton) {
        if (mainScreen) mainScreen->scores.ClearLevel(std::to_string(Level));
        NoteOptionsChanged();
        Close(0);
        if (top10Screen) {
            top10Screen->Close(0);
            top10Screen->Open(&currentEngine);
        }
    } else if (button == noButton) {
        Close(0);
    }
}

}  // namespace rubello
