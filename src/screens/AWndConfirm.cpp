// The layout and the flying lines shared by the yes/no questions.
#include "screens/AWndConfirm.h"

#include "engine/engine_tables.h"
#include "platform/virtual_keys.h"
#include "widgets/OClipButton.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
// Entries of `buttonClips` for the two buttons, which stand 140 pixels apart on one row.
constexpr int YesClip = 8;
constexpr int NoClip = 9;
constexpr int ButtonsY = 200;
constexpr int YesX = 65;
constexpr int NoX = 205;
}  // namespace

AWndConfirm::AWndConfirm(OWindow* window, int x, int y, int width, int height,
                         std::string_view first, std::string_view second)
    : OKillWindowButton(window, x, y, width, height), firstText(first), secondText(second) {}

// AddButton may return null, so an id is set only on a button that was made.
void AWndConfirm::Init() {
    yesButton = AddButton(this, TableEntry(buttonClips, YesClip), YesX, ButtonsY, 0);
    if (yesButton) yesButton->id = YesId;
    noButton = AddButton(this, TableEntry(buttonClips, NoClip), NoX, ButtonsY, 0);
    if (noButton) noButton->id = NoId;
}

void AWndConfirm::Open(OEngine** slot) {
    // Opened again without a close in between, the lines are shown once.
    firstLine.Clear();
    secondLine.Clear();
    // Both lines are started before the base Open runs, so they fly in as the dialog appears.
    firstLine.Show(this, -1, FirstLineY, firstText, LineRise);
    secondLine.Show(this, -1, SecondLineY, secondText, LineRise);
    OKillWindowButton::Open(slot);
}

// The lines are cleared before the base Close, so none outlives the dialog.
void AWndConfirm::Close(int result) {
    firstLine.Clear();
    secondLine.Clear();
    OKillWindowButton::Close(result);
}

// Escape goes through OnButton with the no button, so each subclass's own no handling applies.
// Every key-up returns 0.
int AWndConfirm::OnKeyUp(int virtualKey, int /*modifiers*/) {
    if (virtualKey == VkEscape) OnButton(noButton);
    return 0;
}

}  // namespace rubello
