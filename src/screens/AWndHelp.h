// The help screen: the rules of the game as a page of rich text, and a close button.
#pragma once

#include "engine/OKillWindowButton.h"

namespace rubello {

class AScrollText;
class OClipButton;

// One instance, `helpScreen`, created at start-up and opened over the main screen. Closing it
// returns to the screen below; opened with nothing below, it hands over to the main screen.
class AWndHelp : public OKillWindowButton {
public:
    static constexpr int BackgroundClip = 8;
    static constexpr int TitleClip = 6;
    static constexpr int TitleY = 150;
    static constexpr int CloseButtonClip = 12;
    static constexpr int CloseButtonX = 150;
    static constexpr int CloseButtonY = 445;
    static constexpr int CloseButtonId = 10;
    static constexpr int BackgroundDepth = 1000;
    static constexpr int TitleDepth = 100;
    static constexpr int WindowCorner = 30;
    static constexpr int EnterKey = 13;

    AWndHelp(OWindow* window, int x, int y, int width, int height);

    // Adds the background, the title, the close button and the help text; start-up runs it
    // once, after setting the screen's background colour (the text's background).
    void Init();

    void OnButton(OClip* button) override;
    // Enter and Escape close the screen at once, without the button's delay.
    int OnKeyUp(int virtualKey, int modifiers) override;

    OClipButton* closeButton = nullptr;
    AScrollText* helpText = nullptr;  // owned by the scene

private:
    void CloseHelp();
};

}  // namespace rubello
