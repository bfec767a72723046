// The options dialog on its real sprites: layout, live sound and music changes, OK and Cancel,
// the level change and its confirmation, the heart design picker.
#include "screens/AWndOptions.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "common/heart_designs.h"
#include "engine/EffectsOverlay.h"
#include "engine/engine_tables.h"
#include "engine/scene_testkit.h"
#include "engine/settings_actions.h"
#include "game/Zarnik.h"
#include "game/game_flags.h"
#include "persistence/OConfig.h"
#include "persistence/builtin_settings.h"
#include "persistence/options_file.h"
#include "persistence/settings.h"
#include "platform/VolumeLines.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/AWndRest.h"
#include "screens/screens.h"
#include "screens/state_folder.h"
#include "widgets/OClipButton.h"
#include "widgets/OClipCheckBox.h"
#include "widgets/widget_tables.h"

namespace rubello {
namespace {

using testkit::LoadDataClip;
using testkit::TestWindow;

// Records each particle spawn as {x, y, design, kind} and ignores RemoveAll, so tests can check
// what a design click spawns.
class RecordingEffects : public EffectsOverlay {
public:
    void Spawn(OEngine* /*screen*/, int x, int y, int design, int kind, int, int) override {
        spawns.push_back({x, y, design, kind});
    }
    void RemoveAll() override {}
    std::vector<std::vector<int>> spawns;
};

// The sprite tables the dialog copies from, loaded from the data tree once.
bool LoadTables() {
    // Sized to 14 so that index 13 exists. Only the listed clips and buttons are loaded, and any
    // missing file returns false, which makes SetUp skip.
    clips.resize(14);
    for (int n : {1, 13}) {
        clips[n] = std::make_unique<OClip>();
        if (!LoadDataClip(*clips[n], "clp/" + std::to_string(n) + ".clp")) return false;
    }
    buttonClips.resize(30);
    for (int n : {8, 9, 18, 19, 20, 29}) {
        buttonClips[n] = std::make_unique<OClipButton>();
        if (!LoadDataClip(*buttonClips[n], "clp/buttons/" + std::to_string(n) + ".clp")) return false;
    }
    skinClips.resize(1);
    skinClips[0] = std::make_unique<OClip>();
    return LoadDataClip(*skinClips[0], "clp/skins/0.clp");
}

class OptionsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Tables are reloaded for every test, because TearDown clears them.
        if (!LoadTables()) GTEST_SKIP() << "the data tree is not built";
        // Each test starts from built-in settings with both volumes at 6. The Cancel tests compare
        // back to 6.
        testing::RestoreBuiltInSettings();
        SoundVolume = 6;
        MusicVolume = 6;
        config = OConfig();
        VolumeLines::Reset();
        demoRunning = false;
        effectsOverlay = &effects;
        sound.Init(&window.Headless().Audio(), true);
        // The change sound is loaded into the headless audio, so ChangeSoundsPlayed can count its
        // starts.
        const std::string wave = testkit::DataFile("wav/2.wav");
        ASSERT_FALSE(wave.empty());
        ASSERT_TRUE(sound.LoadWav(AWndOptions::ChangeSound, wave));
        screenSound = &sound;
        screenMusic = &music;
        main = std::make_unique<AMainWindow>(&window);
        mainScreen = main.get();
        // Registered as restartScreen, so that a level change with points on the board has a
        // question to open.
        restart = std::make_unique<AWndRest>(&window, 272, 142, 355, 315);
        restart->Init();
        restartScreen = restart.get();
        options = std::make_unique<AWndOptions>(&window);
        options->hasDecoration = false;
        options->Init();
        options->drawMode = OEngine::DrawFull;
        optionsScreen = options.get();
    }
    // Destroys the screens, clears every global pointer and table, and restores the settings, so
    // no test leaks into the next.
    void TearDown() override {
        options.reset();
        restart.reset();
        main.reset();
        optionsScreen = nullptr;
        restartScreen = nullptr;
        mainScreen = nullptr;
        currentEngine = nullptr;
        screenSound = nullptr;
        screenMusic = nullptr;
        effectsOverlay = nullptr;
        demoRunning = false;
        clips.clear();
        buttonClips.clear();
        skinClips.clear();
        testing::RestoreBuiltInSettings();
        config = OConfig();
        VolumeLines::Reset();
    }

    // A normal game on the main screen, headless.
    Zarnik& StartGame() {
        main->game = std::make_unique<Zarnik>(nullptr, BoardType::squares);
        main->game->NewGame(false);
        return *main->game;
    }
    // Makes one move so that the game has points.
    void Score(Zarnik& game) {
        // Clicks the first cell the game accepts, at 16,16 inside that cell. The assertion fails
        // the test if the move scored nothing.
        const auto& cells = game.Field()->Cells();
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            int cx = 0, cy = 0;
            game.Field()->CellOrigin(i, cx, cy);
            if (game.AcceptsClick(cx + 16, cy + 16)) {
                game.OnClick(cx + 16, cy + 16);
                break;
            }
        }
        ASSERT_NE(game.Score(), 0);
    }
    // The number DistinctColours returns. The tests expect 4 at level 0 and 6 at level 2.
    int Colours(const Zarnik& game) {
        std::vector<int> ids;
        int occupied = 0;
        return game.Field()->DistinctColours(ids, occupied);
    }

    // Over the main screen, as its options button opens it.
    void Open() {
        currentEngine = nullptr;
        // Makes the main screen current first, so the options have a screen to return to when they
        // close.
        main->OEngine::Open(&currentEngine);
        options->Open(&currentEngine);
    }
    // A press and release on a control, in window coordinates.
    void Click(const OClip* control) {
        ASSERT_NE(control, nullptr);
        // Screen origin plus control position plus half its size gives the control's centre in
        // window coordinates.
        const int px = options->x + static_cast<int>(control->x) + control->width / 2;
        const int py = options->y + static_cast<int>(control->y) + control->height / 2;
        options->OnLButtonDown(px, py);
        options->OnLButtonUp(px, py);
    }
    // A screen button acts once its press delay has passed.
    void Press(const OClip* button) {
        Click(button);
        // Ticks just past PressDelayMs, so the button's delayed action has fired.
        options->Tick(OKillWindowButton::PressDelayMs + 10);
    }
    // Picker cells are 32 wide from 170,235 in the dialog. For example, colour 2 is clicked at
    // dialog x 170 + 64 + 16 = 250 and y 251, the cell's centre.
    void ClickDesign(int colour) {
        const int px = options->x + 170 + 32 * colour + 16;
        const int py = options->y + 235 + 16;
        options->OnLButtonDown(px, py);
        options->OnLButtonUp(px, py);
    }
    size_t ChangeSoundsPlayed() {
        // Counts the starts of the first headless buffer, where the change sound was loaded. The
        // count is 0 when no buffer exists.
        auto buffers = window.Headless().HeadlessAudioSystem().Buffers();
        return buffers.empty() ? 0 : buffers.front()->starts.size();
    }
    bool IsOpen() const { return currentEngine == options.get(); }

    TestWindow window{10};
    RecordingEffects effects;
    OSound sound;
    OMusic music;
    testing::StateFolder state{"rubello_options_screen"};
    std::unique_ptr<AMainWindow> main;
    std::unique_ptr<AWndRest> restart;
    std::unique_ptr<AWndOptions> options;
};

TEST_F(OptionsScreen, LayoutFollowsTheSettings) {
    // Settings that differ from the built-in ones, so the layout must reflect them.
    Level = 1;
    FastSpeed = 3;
    SoundOn = false;
    AutoSave = false;
    Skins = {6, 1, 8, 3, 4, 5};
    Open();
    EXPECT_EQ(options->x, 272);
    EXPECT_EQ(options->y, 17);
    EXPECT_EQ(options->width, 455);
    EXPECT_EQ(options->height, 565);

    struct Place { const OClip* control; int x, y; };
    // Bar boxes are 30 apart. Speed box 4 sits at 175 + 4 × 30 = 295, and sound-volume box 8 at
    // 160 + 8 × 30 = 400.
    const Place places[] = {
        {options->okButton, 323, 470},      {options->cancelButton, 355, 425},
        {options->soundBox, 45, 320},       {options->musicBox, 45, 290},
        {options->directSoundBox, 40, 425}, {options->autoSaveBox, 40, 465},
        {options->doubleSizeBox, 40, 505},  {options->highContrastBox, 32, 238},
        {options->levelBoxes[0], 190, 85},  {options->levelBoxes[1], 190, 117},
        {options->levelBoxes[2], 190, 149}, {options->speedBar->boxes[4], 175 + 120, 352},
        {options->soundVolumeBar->boxes[8], 160 + 240, 317},
        {options->musicVolumeBar->boxes[0], 160, 287},
    };
    for (const Place& p : places) {
        ASSERT_NE(p.control, nullptr);
        EXPECT_EQ(p.control->x, p.x);
        EXPECT_EQ(p.control->y, p.y);
    }
    EXPECT_EQ(options->okButton->id, 13);
    EXPECT_EQ(options->cancelButton->id, 11);
    EXPECT_EQ(options->speedBar->boxes.size(), 5u);
    EXPECT_EQ(options->soundVolumeBar->boxes.size(), 9u);

    EXPECT_FALSE(options->soundBox->checked);
    EXPECT_TRUE(options->musicBox->checked);
    EXPECT_FALSE(options->autoSaveBox->checked);
    // The box follows the path the sound object reports, not the stored setting.
    EXPECT_EQ(options->directSoundBox->checked, sound.IsDirectSound());
    EXPECT_EQ(options->speedBar->value, 3);
    EXPECT_TRUE(options->speedBar->boxes[3]->checked);
    EXPECT_FALSE(options->speedBar->boxes[4]->checked);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(options->levelBoxes[i]->checked, i == 1) << i;
    ASSERT_EQ(options->skins->sprites.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        // Picker sprites are 32 apart, and each shows the design stored for its colour.
        EXPECT_EQ(options->skins->sprites[i]->x, 170 + 32 * i);
        EXPECT_EQ(options->skins->sprites[i]->y, 235);
        EXPECT_EQ(options->skins->Design(i), Skins[i]);
    }

    // One tick draws the dialog before the picture is saved.
    options->Tick(10);
    const std::string picture = testkit::SavePicture(window, "options_screen");
    EXPECT_FALSE(picture.empty());
}

TEST_F(OptionsScreen, DirectSoundBoxShowsThePathReallyInUse) {
    // The sound object is re-initialised with false. Opening then clears DirectSound and unchecks
    // the box, even though the setting said true.
    sound.Init(&window.Headless().Audio(), false);
    DirectSound = true;
    Open();
    EXPECT_FALSE(DirectSound);
    EXPECT_FALSE(options->directSoundBox->checked);
}

// Settings beyond the last box check the boxes that exist and come back unchanged on OK.
TEST_F(OptionsScreen, SettingsPastTheBarsEndSurviveOk) {
    struct Case { int soundVolume, musicVolume, checkedSoundBoxes; };
    // A volume of 9 checks all 9 boxes, 12 also checks 9, and -1 checks none. OK with no change
    // must write back the stored numbers, not values clamped to the bar.
    for (Case c : {Case{9, 9, 9}, Case{12, 0, 9}, Case{-1, -1, 0}}) {
        SoundVolume = c.soundVolume;
        MusicVolume = c.musicVolume;
        Open();
        int checked = 0;
        for (auto* box : options->soundVolumeBar->boxes) checked += box->checked ? 1 : 0;
        EXPECT_EQ(checked, c.checkedSoundBoxes) << c.soundVolume;
        options->OnKeyUp(VkReturn, 0);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(SoundVolume, c.soundVolume);
        EXPECT_EQ(MusicVolume, c.musicVolume);
    }
}

TEST_F(OptionsScreen, MusicVolumeChangesAtOnceAndCancelRestoresIt) {
    StartMusic();
    ASSERT_TRUE(music.playing);
    Open();
    // The third box sets volume 2 at once. The line gets 2 × 0xFFFF / 9 = 14563, and the change
    // sound starts once.
    Click(options->musicVolumeBar->boxes[2]);
    EXPECT_EQ(MusicVolume, 2);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 2 * 0xFFFF / 9);
    EXPECT_EQ(ChangeSoundsPlayed(), 1u);

    Click(options->soundVolumeBar->boxes[8]);
    EXPECT_EQ(SoundVolume, 8);
    // The change sound plays at the new volume (it is still playing, so it does not start over).
    EXPECT_EQ(window.Headless().HeadlessAudioSystem().Buffers().front()->volume, EffectAttenuation(8 * 0xFFFF / 9));

    // Cancel restores both volumes to 6 and the line to 6 × 0xFFFF / 9 = 43690.
    Press(options->cancelButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(MusicVolume, 6);
    EXPECT_EQ(SoundVolume, 6);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 6 * 0xFFFF / 9);
}

TEST_F(OptionsScreen, SoundAndMusicBoxesActAtOnceAndCancelTakesThemBack) {
    StartMusic();
    Open();
    // Both boxes act on the click itself, stopping the music and disabling effects before any OK.
    Click(options->musicBox);
    EXPECT_FALSE(MusicOn);
    EXPECT_FALSE(music.playing);
    Click(options->soundBox);
    EXPECT_FALSE(SoundOn);
    EXPECT_FALSE(sound.enabled);
    // The speed click would play the change sound, but effects are now off, so no start is
    // counted.
    Click(options->speedBar->boxes[0]);
    EXPECT_EQ(ChangeSoundsPlayed(), 0u) << "effects are off";

    // Escape acts like Cancel and switches music and sound back on.
    options->OnKeyUp(VkEscape, 0);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(MusicOn);
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(SoundOn);
    EXPECT_TRUE(sound.enabled);
    EXPECT_EQ(FastSpeed, 2) << "the speed applies on OK only";
}

TEST_F(OptionsScreen, OkAppliesSpeedAndSavingAndClosesWithoutRestartWhenTheLevelStays) {
    Zarnik& game = StartGame();
    Score(game);
    const int score = game.Score();
    Open();
    // Speed box 4 plays the change sound, but FastSpeed stays 2 until OK.
    Click(options->speedBar->boxes[4]);
    EXPECT_EQ(ChangeSoundsPlayed(), 1u);
    EXPECT_EQ(FastSpeed, 2);
    Click(options->autoSaveBox);
    Click(options->directSoundBox);
    Press(options->okButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(FastSpeed, 4);
    // After OK with speed 4, the window's tick period reads 1.
    EXPECT_EQ(window.GetTickPeriod(), 1);
    EXPECT_FALSE(AutoSave);
    EXPECT_FALSE(DirectSound);
    EXPECT_FALSE(sound.IsDirectSound());
    // The level is unchanged, so the game object and its score are untouched.
    EXPECT_EQ(main->game.get(), &game);
    EXPECT_EQ(game.Score(), score);
}

TEST_F(OptionsScreen, NewLevelWithoutPointsRestartsTheGame) {
    Zarnik& game = StartGame();
    ASSERT_EQ(Colours(game), 4);
    Open();
    // With no points on the board no question is needed, so OK redeals at once with 6 colours
    // instead of 4.
    Click(options->levelBoxes[2]);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(options->levelBoxes[i]->checked, i == 2) << i;
    Click(options->levelBoxes[2]);  // a second click keeps it the chosen one
    EXPECT_TRUE(options->levelBoxes[2]->checked);
    Press(options->okButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(Colours(game), 6);
}

TEST_F(OptionsScreen, NewLevelWithPointsAsksAndNoKeepsTheDialogAtTheOldLevel) {
    Zarnik& game = StartGame();
    Score(game);
    // Set beforehand to check that the options screen clears it when it asks.
    restart->newGameMode = true;
    Open();
    Click(options->levelBoxes[1]);
    Press(options->okButton);
    ASSERT_EQ(currentEngine, restart.get());
    EXPECT_EQ(restart->optionsOwner, options.get());
    EXPECT_FALSE(restart->newGameMode);
    // The level already reads 1 while the question is open; the No takes it back to 0.
    EXPECT_EQ(Level, 1);

    // The confirmation's no: the options screen takes its level back and stays open.
    restart->OnKeyUp(VkEscape, 0);
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Level, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(options->levelBoxes[i]->checked, i == 0) << i;
    EXPECT_NE(game.Score(), 0);
}

TEST_F(OptionsScreen, NewLevelWithPointsConfirmedClosesOnANewBoard) {
    Zarnik& game = StartGame();
    Score(game);
    Open();
    Click(options->levelBoxes[2]);
    // Return acts as OK without waiting for a button delay.
    options->OnKeyUp(VkReturn, 0);
    ASSERT_EQ(currentEngine, restart.get());

    // The confirmation's yes deals a new board on the same game and closes with 1.
    restart->OnKeyUp(VkReturn, 0);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(main->game.get(), &game);
    EXPECT_EQ(game.Score(), 0);
    EXPECT_EQ(Colours(game), 6);
}

TEST_F(OptionsScreen, NewLevelDuringTheDemoLeavesItForThePlayersGame) {
    StartGame();
    // A demo at its own level 1, with level 0 saved. Choosing level 2 ends the demo, asks nothing,
    // and leaves a 6-colour game.
    savedLevel = 0;
    Level = 1;  // the demo's own level
    demoRunning = true;
    Open();
    Click(options->levelBoxes[2]);
    Press(options->okButton);
    EXPECT_FALSE(demoRunning);
    EXPECT_EQ(Level, 2);
    EXPECT_FALSE(IsOpen());
    ASSERT_NE(main->game, nullptr);
    EXPECT_EQ(Colours(*main->game), 6);
}

TEST_F(OptionsScreen, ClickingADesignCyclesThroughTheFreeOnesAndCancelKeepsIt) {
    Open();
    // A press 10,10 inside cell 2 spawns at dialog coordinates 170 + 64 + 10 = 244 and 245 with
    // design 2 and kind 1. The sprite hides while pressed and shows again on release, moved on to
    // design 6.
    const int px = options->x + 170 + 32 * 2 + 10;
    const int py = options->y + 235 + 10;
    options->OnLButtonDown(px, py);
    ASSERT_EQ(effects.spawns.size(), 1u);
    EXPECT_EQ(effects.spawns[0], (std::vector<int>{170 + 64 + 10, 245, 2, 1}));
    EXPECT_FALSE(options->skins->sprites[2]->visible);
    options->OnLButtonUp(px, py);
    EXPECT_TRUE(options->skins->sprites[2]->visible);
    EXPECT_EQ(Skins[2], 6);

    // Each click moves colour 2 to the next design that no other colour uses. That runs 7 through
    // 17, then wraps past the last design: 0 and 1 are taken, 2 is free, then 3 to 5 are taken, so
    // 6 comes next.
    const int expected[] = {7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 2, 6};
    for (int design : expected) {
        ClickDesign(2);
        EXPECT_EQ(Skins[2], design);
    }
    Press(options->cancelButton);
    // Cancel does not revert design picks, so colour 2 keeps design 6.
    EXPECT_EQ(Skins, (std::array<int, 6>{0, 1, 6, 3, 4, 5}));
}

TEST_F(OptionsScreen, HighContrastBoxTogglesTheSetsAtOnceAndShowsWhichIsInUse) {
    const std::array<int, 6> classic = {0, 1, 2, 3, 4, 5};
    Skins = {6, 1, 8, 3, 4, 5};
    Open();
    EXPECT_FALSE(options->highContrastBox->checked);
    // Checking the box replaces all six designs with HighContrastDesigns at once and keeps the
    // dialog open. Unchecking restores 0 to 5.
    Click(options->highContrastBox);
    EXPECT_TRUE(IsOpen());
    EXPECT_TRUE(options->highContrastBox->checked);
    EXPECT_EQ(Skins, HighContrastDesigns);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(options->skins->Design(i), HighContrastDesigns[i]) << i;
    Click(options->highContrastBox);
    EXPECT_FALSE(options->highContrastBox->checked);
    EXPECT_EQ(Skins, classic) << "switched back to the classic designs";
    for (int i = 0; i < 6; ++i) EXPECT_EQ(options->skins->Design(i), classic[i]) << i;

    Click(options->highContrastBox);
    // The picker goes on from the set: the next design no colour uses, wrapping past the last;
    // the box then no longer claims the set.
    ClickDesign(5);
    EXPECT_EQ(Skins[5], 0);
    EXPECT_FALSE(options->highContrastBox->checked);
    options->Tick(10);
    EXPECT_FALSE(testkit::SavePicture(window, "options_high_contrast").empty());
    Press(options->cancelButton);
    EXPECT_EQ(Skins, (std::array<int, 6>{12, 13, 14, 15, 16, 0}));

    // Opening with the set already stored shows the box checked.
    Skins = HighContrastDesigns;
    Open();
    EXPECT_TRUE(options->highContrastBox->checked) << "opened on the set in use";
}

// Whichever way the dialog closes, the board shows the designs that are stored.
TEST_F(OptionsScreen, BoardShowsTheChosenDesignsAfterOkCancelAndEscape) {
    // Snapshots Skins at every view refresh, so shown holds the designs the board last drew.
    class CountingGame : public Zarnik {
    public:
        CountingGame() : Zarnik(nullptr, BoardType::squares) {}
        void RefreshView() override {
            shown = Skins;
            Zarnik::RefreshView();
        }
        std::array<int, 6> shown{};
    };
    enum class Way { ok, cancel, escape };
    for (Way way : {Way::ok, Way::cancel, Way::escape}) {
        SCOPED_TRACE(static_cast<int>(way));
        Skins = {0, 1, 2, 3, 4, 5};
        auto game = std::make_unique<CountingGame>();
        CountingGame& counted = *game;
        main->game = std::move(game);
        main->game->NewGame(false);
        Open();
        // One pick moves colour 0 to design 6. Whichever way the dialog closes, the last refresh
        // must match Skins as stored.
        ClickDesign(0);
        ASSERT_EQ(Skins[0], 6);
        if (way == Way::ok) Press(options->okButton);
        if (way == Way::cancel) Press(options->cancelButton);
        if (way == Way::escape) options->OnKeyUp(VkEscape, 0);
        EXPECT_FALSE(IsOpen());
        EXPECT_EQ(counted.shown, Skins);
    }
}

// The size box shows the window as it is; a change becomes the player's choice on OK, the
// window follows at once and is centred on the desktop again.
TEST_F(OptionsScreen, DoubleSizeBoxShowsTheWindowAndOkMakesItThePlayersChoice) {
    // A 1920×1200 desktop holds the doubled 1600×1200 window, so ApplyWindowScale chooses scale 2.
    window.Headless().SetScreenSize(1920, 1200);
    ApplyWindowScale(&window);
    ASSERT_EQ(window.WindowScale(), 2);
    Open();
    EXPECT_TRUE(options->doubleSizeBox->checked);
    options->OnKeyUp(VkReturn, 0);
    EXPECT_EQ(DoubleSize, DoubleSizeAuto) << "an untouched box keeps following the desktop";

    Open();
    Click(options->doubleSizeBox);
    EXPECT_EQ(window.WindowScale(), 2) << "the size changes on OK";
    Press(options->okButton);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(DoubleSize, DoubleSizeOff);
    EXPECT_EQ(window.WindowScale(), 1);
    // Worked example: centring 800×600 on 1920×1200 gives (1920 − 800) / 2 = 560 and (1200 − 600)
    // / 2 = 300, so the window spans 560,300 to 1360,900.
    EXPECT_EQ(window.Headless().Placement(), (Rect{560, 300, 1360, 900}));

    Open();
    Click(options->doubleSizeBox);
    options->OnKeyUp(VkEscape, 0);
    EXPECT_EQ(DoubleSize, DoubleSizeOff) << "cancel keeps the size";
    Open();
    Click(options->doubleSizeBox);
    options->OnKeyUp(VkReturn, 0);
    EXPECT_EQ(DoubleSize, DoubleSizeOn);
    EXPECT_EQ(window.WindowScale(), 2);
}

// A desktop smaller than the doubled window is never offered it, and a stored choice of the
// doubled window waits there for a larger desktop.
TEST_F(OptionsScreen, DoubleSizeIsOfferedOnlyWhereTheDesktopHoldsIt) {
    DoubleSize = DoubleSizeOn;
    struct Case {
        int width, height;
        bool offered;
    };
    // The cases straddle 1600×1200: being one pixel short in either dimension hides the box.
    for (const Case& c : {Case{1024, 768, false}, Case{1600, 1199, false}, Case{1599, 1200, false},
                          Case{1600, 1200, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Reset to scale 1 before each case, so that ApplyWindowScale decides afresh.
        window.SetWindowScale(1);
        window.Headless().SetScreenSize(c.width, c.height);
        ApplyWindowScale(&window);
        EXPECT_EQ(window.WindowScale(), c.offered ? 2 : 1);
        Open();
        EXPECT_EQ(options->doubleSizeBox->visible, c.offered);
        options->OnKeyUp(VkReturn, 0);
        EXPECT_EQ(window.WindowScale(), c.offered ? 2 : 1);
        EXPECT_EQ(DoubleSize, DoubleSizeOn) << "the choice stays for a larger desktop";
    }
}

TEST_F(OptionsScreen, APickerWithoutAFreeDesignKeepsTheCurrentOne) {
    // Only as many designs as colours: every other design is in use.
    skinClips[0] = testkit::SolidClip(32, 32, {0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666}, 6);
    Open();
    ClickDesign(3);
    EXPECT_EQ(Skins, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));
}

TEST_F(OptionsScreen, DesignHitTestIsStrictlyInsideACell) {
    Open();
    struct Case { int x, y, index; };
    // Cell i covers x from 171 + 32i to 201 + 32i and y from 236 to 266, edges excluded. For
    // example, cell 5 ends at 361, so 362 misses.
    const Case cases[] = {{171, 236, 0}, {170, 240, -1}, {202, 240, -1}, {203, 240, 1},
                          {180, 235, -1}, {180, 267, -1}, {180, 266, 0}, {361, 250, 5}, {362, 250, -1}};
    for (const Case& c : cases) EXPECT_EQ(options->skins->HitTest(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST_F(OptionsScreen, ClosingRemovesThePicker) {
    Open();
    const size_t withPicker = options->clips.size();
    options->OnKeyUp(VkEscape, 0);
    EXPECT_EQ(options->skins, nullptr);
    // Closing removes six picker sprites and two shadow strips, and reopening restores the same
    // count.
    EXPECT_EQ(options->clips.size(), withPicker - 6 - 2);  // the picker and the shadow strips
    Open();
    EXPECT_EQ(options->clips.size(), withPicker);
}

}  // namespace
}  // namespace rubello
