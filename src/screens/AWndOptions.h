// The options dialog: level, game speed, effects and music with their volumes, the effect
// output path, automatic saving, the heart designs and the window size.
#pragma once

#include <array>
#include <memory>

#include "engine/OKillWindowButton.h"
#include "screens/ASkins.h"
#include "widgets/AProgressBar.h"

namespace rubello {

class OClipButton;
class OClipCheckBox;

// One instance, `optionsScreen`, created at start-up and opened by the main screen's options
// button. Sound and music follow the controls at once and Cancel takes them back; OK applies
// the rest. A new level restarts the game, after the restart confirmation when the game has
// points; that confirmation calls RestoreLevel when the player declines.
class AWndOptions : public OKillWindowButton {
public:
    static constexpr int Width = 450;
    static constexpr int Height = 560;
    static constexpr int OkId = 13;
    static constexpr int CancelId = 11;
    static constexpr int ChangeSound = 2;

    // Placed as start-up places it in a window of the given size.
    explicit AWndOptions(OWindow* window);
    ~AWndOptions() override;

    // Builds the background, buttons, boxes and bars; start-up runs it once.
    void Init();
    // The level boxes and `Level` go back to the level before the last OK.
    void RestoreLevel();

    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    // Enter confirms and Escape cancels at once.
    int OnKeyUp(int virtualKey, int modifiers) override;
    // A confirmed restart runs OK again, which now closes the dialog.
    void OnChildClosed(OEngine* child, int result) override;
    void Open(OEngine** slot) override;
    void Close(int result) override;
    void OnButton(OClip* button) override;

    bool savedSoundOn = true;
    bool savedMusicOn = true;
    int savedSoundVolume = 0;
    int savedMusicVolume = 0;
    int previousLevel = 0;
    bool musicWasOn = true;
    std::unique_ptr<AProgressBar> speedBar;
    std::unique_ptr<AProgressBar> soundVolumeBar;
    std::unique_ptr<AProgressBar> musicVolumeBar;
    std::unique_ptr<ASkins> skins;
    OClipButton* okButton = nullptr;
    OClipButton* cancelButton = nullptr;
    OClipCheckBox* directSoundBox = nullptr;
    OClipCheckBox* autoSaveBox = nullptr;
    OClipCheckBox* doubleSizeBox = nullptr;
    // The size box's label, shown with the box only where the desktop holds the doubled window.
    OClip* doubleSizeLabel = nullptr;
    // Checked while every colour shows its high-contrast design.
    OClipCheckBox* highContrastBox = nullptr;
    OClipCheckBox* soundBox = nullptr;
    OClipCheckBox* musicBox = nullptr;
    std::array<OClipCheckBox*, 3> levelBoxes{};

private:
    void Confirm();
    void Cancel();
    // The level boxes act as radio buttons.
    void CheckLevelBox(int level);
    int CheckedLevel() const;
    // Closes and restarts the game at the new level, or, when the game has points, opens the
    // restart confirmation over the dialog.
    void RestartForLevel();
    void SetMusicPlaying(bool on);
    void ApplyLiveChange(OClipControl* control);
    // Every colour takes its design of the high-contrast set (checked) or of the classic set,
    // at once, as a click in the picker does.
    void ChooseHighContrast(bool on);
    // The high-contrast box shows whether the designs in use are that set.
    void ShowHighContrast();
    // The window shows the picture at twice its size: the size box's state when the dialog opens.
    bool WindowDoubled() const;
    // A change of the size box becomes the player's choice; the window follows it.
    void ApplyDoubleSize();
};

}  // namespace rubello
