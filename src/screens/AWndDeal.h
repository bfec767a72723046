// The question that asks for a deal number.
#pragma once

#include <string>

#include "engine/OKillWindowButton.h"
#include "widgets/AStringB.h"
#include "widgets/OClipButton.h"
#include "widgets/OClipEdit.h"

namespace rubello {

// `dealScreen`, opened by the new-game question's "Deal..." choice over the main screen. The
// player types a number; OK starts that deal, a text that is no deal number is refused with a
// line saying what a deal number is, and cancel leaves the game as it was.
class AWndDeal : public OKillWindowButton {
public:
    static constexpr int OkId = 13;
    static constexpr int CancelId = 11;
    static constexpr int TitleY = 40;
    static constexpr int TitleRise = 80;
    static constexpr int NumberY = 100;
    static constexpr int NoteY = 165;
    static constexpr int ButtonsY = 220;
    static constexpr int NumberMaxLength = 10;
    static constexpr const char* NoteText = "A deal is a whole number from 0 to 4294967295";

    AWndDeal(OWindow* window, int x, int y, int width, int height);

    // Adds the number field, the note and the two buttons; start-up runs it once.
    void Init();
    // Enter acts as OK, Escape as cancel, at once.
    int OnKeyUp(int virtualKey, int modifiers) override;
    // Shows the title and an empty field with the focus.
    void Open(OEngine** slot) override;
    void Close(int result) override;
    void OnButton(OClip* button) override;

    AStringB title;
    OClipEdit* numberEdit = nullptr;
    OClip* note = nullptr;
    OClipButton* okButton = nullptr;
    OClipButton* cancelButton = nullptr;
};

}  // namespace rubello
