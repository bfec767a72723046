// The options dialog: live sound and music changes, OK and Cancel, the level change.
#include "screens/AWndOptions.h"

#include <algorithm>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "common/heart_designs.h"
#include "common/window_size.h"
#include "engine/EffectsOverlay.h"
#include "engine/engine_tables.h"
#include "engine/settings_actions.h"
#include "graphics/drawing_styles.h"
#include "game/Zarnik.h"
#include "game/game_flags.h"
#include "persistence/options_changes.h"
#include "persistence/options_file.h"
#include "persistence/settings.h"
#include "platform/OWindow.h"
#include "platform/virtual_keys.h"
#include "platform/window_scale.h"
#include "screens/AMainWindow.h"
#include "screens/AWndRest.h"
#include "screens/screens.h"
#include "widgets/OClipButton.h"
#include "widgets/OClipCheckBox.h"
#include "widgets/text_line.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {

// The dialog's size is its card plus the shadow on each axis.
constexpr int Shadow = OKillWindowButton::ShadowWidth;

constexpr int BackgroundClip = 1;
constexpr int OkClip = 8;
constexpr int CancelClip = 9;
constexpr int BoxClip = 18;
constexpr int LevelBoxClip = 19;
constexpr int HighContrastClip = 29;
// Puts the label to the right of the size box, which is added at (40, 505).
constexpr int DoubleSizeLabelX = 74;
constexpr int DoubleSizeLabelY = 509;

// Number of boxes in the speed bar and in each volume bar.
constexpr int SpeedBoxes = 5;
constexpr int VolumeBoxes = 9;
constexpr int SkinsX = 170;
constexpr int SkinsY = 235;
// Offset passed to the restart confirmation when it is centred over the dialog.
constexpr int RestartShift = 65;

// With no window, or a window whose width is not positive, the default window size is used
// instead.
int ShownWidth(const OWindow* window) {
    return window != nullptr && window->width > 0 ? window->width : WindowWidth;
}

int ShownHeight(const OWindow* window) {
    return window != nullptr && window->height > 0 ? window->height : WindowHeight;
}

// Returns null when the table has no such clip, so every use of a box below checks for null.
OClipCheckBox* AddBox(OEngine* scene, int clip, int x, int y) {
    const OClip* source = TableEntry(buttonClips, clip);
    if (source == nullptr) return nullptr;
    auto box = std::make_unique<OClipCheckBox>(source, 0);
    box->x = x;
    box->y = y;
    box->z = 0;
    return scene->AddControl(std::move(box));
}

OClipButton* AddScreenButton(OEngine* scene, int clip, int x, int y, int id) {
    OClipButton* button = AddButton(scene, TableEntry(buttonClips, clip), x, y, 0);
    if (button != nullptr) button->id = id;
    return button;
}

// A line of label text on the dialog's card, in the look of the labels of its background.
OClip* AddLabel(OEngine* scene, int x, int y, const char* text) {
    constexpr int CardFace = 0xFFF6EF;
    constexpr int LabelInk = 0x4A2740;
    constexpr int LabelSize = 15;
    FontStyle font;
    font.textColour = LabelInk;
    font.backgroundColour = CardFace;
    font.flags = FontStyle::Bold;
    font.size = LabelSize;
    return AddFrameSprite(*scene, FittedText(text, font), x, y, 0);
}

void SetBox(OClipCheckBox* box, bool checked) {
    if (box != nullptr) box->SetChecked(checked);
}

// A box that was never created leaves the setting as it was.
bool BoxState(const OClipCheckBox* box, bool fallback) {
    return box != nullptr ? box->checked : fallback;
}

// A setting outside the bar's boxes checks the boxes that exist and stays the bar's value, so
// that confirming without touching the bar writes the setting back unchanged.
void ShowOnBar(AProgressBar& bar, int value) {
    // For example, with 9 boxes, a value of 12 lights all 9 and -5 lights as for -1, but `value`
    // keeps 12 or -5.
    bar.SetValue(std::clamp(value, -1, static_cast<int>(bar.boxes.size())));
    bar.value = value;
}

void PlayChangeSound() {
    if (screenSound != nullptr) screenSound->Play(AWndOptions::ChangeSound, false);
}

// The setting is stored as it is; only the device gets it converted through `SettingToVolume`.
void SetSoundVolume(int setting) {
    SoundVolume = setting;
    if (screenSound != nullptr) screenSound->SetVolume(SettingToVolume(SoundVolume));
}

void SetMusicVolume(int setting) {
    MusicVolume = setting;
    if (screenMusic != nullptr) screenMusic->SetVolume(SettingToVolume(MusicVolume));
}

void SetSoundOn(bool on) {
    SoundOn = on;
    if (screenSound != nullptr) screenSound->enabled = SoundOn;
}

// Null when there is no main screen or it holds no game.
Zarnik* CurrentGame() {
    return mainScreen != nullptr ? mainScreen->game.get() : nullptr;
}

}  // namespace

// Vertically centred in the window. Horizontally, the centred position is moved 100 pixels to the
// right.
AWndOptions::AWndOptions(OWindow* window)
    : OKillWindowButton(window, (ShownWidth(window) - Shadow - Width) / 2 + 100,
                        (ShownHeight(window) - Shadow - Height) / 2, Shadow + Width, Shadow + Height) {}

AWndOptions::~AWndOptions() = default;

void AWndOptions::Init() {
    // The background at depth 1 sits behind the controls, which are all at depth 0.
    AddClipCopy(this, TableEntry(rubello::clips, BackgroundClip), 0, 0, 1);
    okButton = AddScreenButton(this, OkClip, 323, 470, OkId);
    cancelButton = AddScreenButton(this, CancelClip, 355, 425, CancelId);
    soundBox = AddBox(this, BoxClip, 45, 320);
    musicBox = AddBox(this, BoxClip, 45, 290);
    directSoundBox = AddBox(this, BoxClip, 40, 425);
    autoSaveBox = AddBox(this, BoxClip, 40, 465);
    doubleSizeBox = AddBox(this, BoxClip, 40, 505);
    doubleSizeLabel = AddLabel(this, DoubleSizeLabelX, DoubleSizeLabelY, "Double-size window");
    highContrastBox = AddBox(this, HighContrastClip, 32, 238);
    // The level boxes are stacked 32 pixels apart at y 85, 117 and 149; a box's index is its
    // level.
    for (int i = 0; i < static_cast<int>(levelBoxes.size()); ++i) {
        levelBoxes[i] = AddBox(this, LevelBoxClip, 190, 85 + 32 * i);
    }
    speedBar = std::make_unique<AProgressBar>(this, SpeedBoxes, 175, 352);
    soundVolumeBar = std::make_unique<AProgressBar>(this, VolumeBoxes, 160, 317);
    musicVolumeBar = std::make_unique<AProgressBar>(this, VolumeBoxes, 160, 287);
    SortByDepth();
    CheckLevelBox(Level);
}

void AWndOptions::Open(OEngine** slot) {
    // The old picker is destroyed before a new one is built from the current `Skins`, so every
    // opening shows the designs as they are.
    skins.reset();
    skins = std::make_unique<ASkins>(this, SkinsX, SkinsY, SkinsSize);
    skins->SetFrom(Skins);
    // The effect output path is read back from the device, so the box shows the path actually in
    // use.
    if (screenSound != nullptr) DirectSound = screenSound->IsDirectSound();
    // These copies are what Cancel puts back, because sound and music change live while the dialog
    // is open.
    savedSoundOn = SoundOn;
    savedMusicOn = MusicOn;
    savedSoundVolume = SoundVolume;
    savedMusicVolume = MusicVolume;
    SetBox(directSoundBox, DirectSound);
    SetBox(autoSaveBox, AutoSave);
    SetBox(soundBox, SoundOn);
    SetBox(musicBox, MusicOn);
    SetBox(doubleSizeBox, WindowDoubled());
    // The size box and its label are shown or hidden together, only where the doubled window fits.
    const bool doubleSizeOffered = DoubleSizeFits(window);
    if (doubleSizeBox != nullptr) doubleSizeBox->visible = doubleSizeOffered;
    if (doubleSizeLabel != nullptr) doubleSizeLabel->visible = doubleSizeOffered;
    ShowHighContrast();
    ShowOnBar(*speedBar, FastSpeed);
    ShowOnBar(*soundVolumeBar, SoundVolume);
    ShowOnBar(*musicVolumeBar, MusicVolume);
    // `musicWasOn` is the starting point for the live music box, which acts only when its state
    // changes.
    previousLevel = Level;
    musicWasOn = MusicOn;
    CheckLevelBox(Level);
    OKillWindowButton::Open(slot);
}

void AWndOptions::Close(int result) {
    skins.reset();
    OKillWindowButton::Close(result);
}

OClipControl* AWndOptions::OnLButtonDown(int px, int py) {
    // The base class handles the press first; the picker then sees every press, whether or not it
    // hit a control.
    OClipControl* control = OKillWindowButton::OnLButtonDown(px, py);
    if (skins) skins->OnPress(px, py);
    return control;
}

OClipControl* AWndOptions::OnLButtonUp(int px, int py) {
    OClipControl* control = OKillWindowButton::OnLButtonUp(px, py);
    // Live changes run only when the release lands on a control. The high-contrast box is brought
    // back in line with `Skins` after every release.
    if (control != nullptr) ApplyLiveChange(control);
    if (skins) skins->OnRelease(px, py);
    ShowHighContrast();
    return control;
}

void AWndOptions::ApplyLiveChange(OClipControl* control) {
    // A click on the speed bar only plays the sound; the speed is stored at OK.
    if (speedBar->OnBoxClicked(control)) PlayChangeSound();
    if (control == soundBox) {
        SetSoundOn(soundBox->checked);
    } else if (control == musicBox) {
        MusicOn = musicBox->checked;
        if (screenMusic != nullptr && MusicOn && !musicWasOn) screenMusic->Play(OMusic::RandomTrack);
        if (screenMusic != nullptr && !MusicOn && musicWasOn) screenMusic->Stop();
        musicWasOn = MusicOn;
    }
    if (soundVolumeBar->OnBoxClicked(control)) {
        SetSoundVolume(soundVolumeBar->value);
        PlayChangeSound();
    }
    if (musicVolumeBar->OnBoxClicked(control)) {
        SetMusicVolume(musicVolumeBar->value);
        PlayChangeSound();
    }
    if (control == highContrastBox) ChooseHighContrast(highContrastBox->checked);
    auto level = std::find(levelBoxes.begin(), levelBoxes.end(), control);
    // The box's position in the array is the level: a click on the third box checks level 2.
    if (level != levelBoxes.end()) CheckLevelBox(static_cast<int>(level - levelBoxes.begin()));
}

int AWndOptions::OnKeyUp(int virtualKey, int /*modifiers*/) {
    // Enter and Escape are tested separately, and the key is always reported as not handled.
    if (virtualKey == VkReturn) Confirm();
    if (virtualKey == VkEscape) Cancel();
    return 0;
}

void AWndOptions::OnChildClosed(OEngine* child, int result) {
    // `Level` already holds the checked level, so the repeated OK finds it unchanged and closes
    // with 0.
    if (child == restartScreen && result == 1) Confirm();
}

void AWndOptions::OnButton(OClip* button) {
    if (button == okButton) Confirm();
    if (button == cancelButton) Cancel();
}

void AWndOptions::ChooseHighContrast(bool on) {
    // The classic design of colour i is i itself. Only as many colours as both lists hold are set.
    for (size_t i = 0; i < HighContrastDesigns.size() && i < Skins.size(); ++i)
        Skins[i] = on ? HighContrastDesigns[i] : static_cast<int>(i);
    if (skins) skins->SetFrom(Skins);
}

void AWndOptions::ShowHighContrast() {
    // Compares only the first `HighContrastDesigns.size()` entries of `Skins`.
    const bool on = std::equal(HighContrastDesigns.begin(), HighContrastDesigns.end(), Skins.begin());
    if (highContrastBox != nullptr && highContrastBox->checked != on) highContrastBox->SetChecked(on);
}

bool AWndOptions::WindowDoubled() const { return window != nullptr && window->WindowScale() == DoubleScale; }

void AWndOptions::ApplyDoubleSize() {
    // The window keeps its size while the dialog is open, so it still shows what the box showed.
    const bool shown = WindowDoubled();
    // Without a box, the state falls back to what the window shows, so nothing changes.
    const bool doubled = BoxState(doubleSizeBox, shown);
    // `DoubleSize` is written only when the box differs from the window, but the scale is applied
    // in every case.
    if (doubled != shown) DoubleSize = doubled ? DoubleSizeOn : DoubleSizeOff;
    ApplyWindowScale(window);
}

void AWndOptions::SetMusicPlaying(bool on) {
    if (screenMusic == nullptr) return;
    // Music starts or stops only when the player state differs, so a track that is already playing
    // keeps going.
    if (on && !screenMusic->playing) screenMusic->Play(OMusic::RandomTrack);
    if (!on && screenMusic->playing) screenMusic->Stop();
}

void AWndOptions::Confirm() {
    // The designs are copied out of the picker before the board refreshes, so it redraws with
    // them.
    NoteOptionsChanged();
    if (skins) skins->ApplyTo(Skins);
    if (Zarnik* game = CurrentGame()) game->RefreshView();
    DirectSound = BoxState(directSoundBox, DirectSound);
    // The sound device is initialised again with the chosen output path at each OK.
    if (screenSound != nullptr) screenSound->Init(window, DirectSound);
    AutoSave = BoxState(autoSaveBox, AutoSave);
    // The speed is stored before the tick period is applied, so the new period uses it.
    FastSpeed = speedBar->value;
    ApplyTickPeriod(window);
    SetSoundOn(BoxState(soundBox, SoundOn));
    MusicOn = BoxState(musicBox, MusicOn);
    SetMusicPlaying(MusicOn);
    SetSoundVolume(soundVolumeBar->value);
    SetMusicVolume(musicVolumeBar->value);
    ApplyDoubleSize();
    // For example, with `Level` 0 and the third box checked, `previousLevel` becomes 0 and `Level`
    // becomes 2. They differ, so the code goes on to the restart.
    previousLevel = Level;
    Level = CheckedLevel();
    if (Level == previousLevel) {
        Close(0);
        return;
    }
    if (demoRunning && mainScreen != nullptr) {
        // Leave the demo or replay as a click on the board does, then change the level of the
        // player's own game.
        const int chosen = Level;
        mainScreen->EndDemo();
        // Starting the player's game can change `Level`, so the chosen level is kept and compared
        // again against the level that game is at.
        mainScreen->StartGame(false, true);
        previousLevel = Level;
        Level = chosen;
        if (Level == previousLevel) {
            Close(0);
            return;
        }
    }
    RestartForLevel();
}

void AWndOptions::RestartForLevel() {
    Zarnik* game = CurrentGame();
    // The confirmation is asked for only when the game has a non-zero score and the confirmation
    // screen exists. Otherwise the dialog closes and the game restarts at once.
    if (game != nullptr && game->Score() != 0 && restartScreen != nullptr) {
        // Its yes deals a new board on this game; new-game mode would start another game.
        restartScreen->optionsOwner = this;
        restartScreen->newGameMode = false;
        restartScreen->CentreInWindow(RestartShift);
        // The dialog stays open beneath the confirmation; its answer comes back through
        // `OnChildClosed`.
        restartScreen->Open(currentSlot);
        return;
    }
    Close(0);
    if (game != nullptr) game->Restart();
}

void AWndOptions::Cancel() {
    // Only sound and music are put back. The other controls are left as they are, and the next
    // `Open` sets them again from the settings.
    SetSoundVolume(savedSoundVolume);
    SetMusicVolume(savedMusicVolume);
    SetSoundOn(savedSoundOn);
    MusicOn = savedMusicOn;
    SetMusicPlaying(MusicOn);
    // A design changed in the picker stays chosen: the board shows it now, as after OK.
    if (Zarnik* game = CurrentGame()) game->RefreshView();
    Close(0);
}

}  // namespace rubello
