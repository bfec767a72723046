// The yes/no questions: two lines of flying glyphs over the standard dialog background, with a
// yes and a no button.
#pragma once

#include <string>
#include <string_view>

#include "engine/OKillWindowButton.h"
#include "widgets/AStringB.h"
#include "widgets/OClipButton.h"

namespace rubello {

// The quit, clear-records and restart confirmations share this layout; each answers its
// buttons in `OnButton` and closes itself. The lines fly in on every `Open` and go on `Close`.
class AWndConfirm : public OKillWindowButton {
public:
    static constexpr int YesId = 13;
    static constexpr int NoId = 11;
    static constexpr int FirstLineY = 70;
    static constexpr int SecondLineY = 140;
    static constexpr int LineRise = 80;

    AWndConfirm(OWindow* window, int x, int y, int width, int height, std::string_view first,
                std::string_view second);

    // Adds the yes and no buttons; start-up runs it once, after construction.
    void Init();
    void Open(OEngine** slot) override;
    void Close(int result) override;
    // Escape answers no at once, without the button delay.
    int OnKeyUp(int virtualKey, int modifiers) override;

    AStringB firstLine;
    AStringB secondLine;
    OClipButton* yesButton = nullptr;
    OClipButton* noButton = nullptr;

private:
    std::string firstText;
    std::string secondText;
};

}  // namespace rubello
