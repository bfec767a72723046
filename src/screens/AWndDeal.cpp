// The deal number question.
#include "screens/AWndDeal.h"

#include <algorithm>
#include <memory>

#include "engine/engine_tables.h"
#include "game/deal.h"
#include "graphics/drawing_styles.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/screen_colour.h"
#include "screens/screens.h"
#include "screens/text_field.h"
#include "widgets/text_line.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
// Entries of `buttonClips` used for the OK and cancel buttons.
constexpr int OkClip = 8;
constexpr int CancelClip = 9;
// Left edges of the two buttons, which share the row at `ButtonsY`.
constexpr int OkX = 65;
constexpr int CancelX = 205;
// The note sits this far in from the left, and twice this much comes off its width, so it leaves
// an equal margin on the right.
constexpr int NoteMargin = 10;
constexpr int NoteHeight = 22;
constexpr int NoteColour = 0x8A2452;
constexpr int NoteSize = 10;
}  // namespace

AWndDeal::AWndDeal(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndDeal::Init() {
    // Centred over the dialog without its shadow.
    numberEdit = AddTextField(*this, width - ShadowWidth, NumberY);
    // Ten characters is exactly the length of 4294967295, the largest number the note allows.
    if (numberEdit) numberEdit->maxLength = NumberMaxLength;
    // The floor of 1 keeps the strip width positive even when the dialog is narrower than its
    // shadow plus both margins.
    const int noteWidth = std::max(1, width - ShadowWidth - 2 * NoteMargin);
    FontStyle font;
    font.textColour = NoteColour;
    font.backgroundColour = ScreenColour;
    font.flags = FontStyle::Bold;
    font.size = NoteSize;
    // The note is built once here and only shown or hidden afterwards; it starts hidden until an
    // entry is refused.
    note = AddFrameSprite(*this, TextStrip(NoteText, font, noteWidth, NoteHeight), NoteMargin, NoteY, -1);
    if (note) note->visible = false;
    okButton = AddButton(this, TableEntry(buttonClips, OkClip), OkX, ButtonsY, 0);
    if (okButton) okButton->id = OkId;
    cancelButton = AddButton(this, TableEntry(buttonClips, CancelClip), CancelX, ButtonsY, 0);
    if (cancelButton) cancelButton->id = CancelId;
}

// Each opening starts from a clean state: the note is hidden and the field is emptied, so the
// previous entry never shows again.
void AWndDeal::Open(OEngine** slot) {
    title.Clear();
    title.Show(this, -1, TitleY, "DEAL NUMBER", TitleRise);
    if (note) note->visible = false;
    if (numberEdit) {
        // The cursor and scroll go back to 0 with the text, so none of them points past the empty
        // string; `RenderText` then redraws the empty field.
        numberEdit->text.clear();
        numberEdit->cursor = 0;
        numberEdit->scroll = 0;
        numberEdit->SetFocus(true);
        numberEdit->RenderText();
    }
    OKillWindowButton::Open(slot);
}

void AWndDeal::Close(int result) {
    title.Clear();
    OKillWindowButton::Close(result);
}

// The key is always reported as not handled (0), whether or not it triggered a button.
int AWndDeal::OnKeyUp(int key, int /*modifiers*/) {
    if (key == VkReturn) {
        OnButton(okButton);
    } else if (key == VkEscape) {
        OnButton(cancelButton);
    }
    return 0;
}

void AWndDeal::OnButton(OClip* button) {
    if (!button) return;
    if (button == okButton) {
        // A dialog without its field parses an empty text. A text that fails to parse only shows
        // the note and leaves the dialog open, so the player can correct it.
        const std::optional<uint32_t> number = ParseDealNumber(numberEdit ? numberEdit->text : "");
        if (!number) {
            if (note) note->visible = true;
            return;
        }
        // The dialog closes with result 1 before the deal starts, so it is no longer open when the
        // main screen begins the new board.
        Close(1);
        // Only the deal number is given; the other part of the deal and the second argument are
        // left empty.
        if (mainScreen) mainScreen->StartDeal({*number, std::nullopt}, std::nullopt);
    } else if (button == cancelButton) {
        Close(0);
    }
}

}  // namespace rubello
