// Options at start-up and shutdown through the state folder, the game speed and the music.
#include "engine/settings_actions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "audio/wave_fixture.h"
#include "common/file_io.h"
#include "common/settings_defaults.h"
#include "engine/scene_testkit.h"
#include "graphics/encrypted_file.h"
#include "persistence/OConfig.h"
#include "persistence/builtin_settings.h"
#include "persistence/settings.h"
#include "platform/VolumeLines.h"
#include "screens/state_folder.h"

namespace rubello {
namespace {

namespace fs = std::filesystem;

// Each test starts and ends on built-in settings, a fresh OConfig and reset volume lines, because
// the options live in globals such as SoundVolume, FastSpeed and Level that every test shares;
// screenMusic is cleared so no test keeps a pointer into another's player.
class OptionsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RestoreBuiltInSettings();
        config = OConfig();
        VolumeLines::Reset();
    }
    void TearDown() override {
        testing::RestoreBuiltInSettings();
        config = OConfig();
        VolumeLines::Reset();
        screenMusic = nullptr;
    }

    // Reads the whole file with no size cap, so a test can compare exact byte contents.
    std::vector<uint8_t> Bytes(const std::string& path) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes, SIZE_MAX);
        return bytes;
    }

    testing::StateFolder state{"rubello_options_settings"};
    fs::path dir = state.path;
    // sv.dat inside the state folder is the options file that ReadOptions and WriteOptions use.
    std::string file = state.File("sv.dat");
    testkit::TestWindow window{10};
    OSound sound;
    TScoresTable scores;
};

// Effects line at 0x8000 with no file: 32768 * 9 / 65535 = 4.5, truncated to SoundVolume 4; the
// music line, reset to full 0xFFFF, gives MusicVolume 9.
TEST_F(OptionsSettingsTest, FirstRunTakesTheMixerLinesAndShutdownWritesTheStateFolder) {
    VolumeLines::Set(EffectsLine, 0x8000);
    EXPECT_FALSE(ReadOptions(&window, &sound, scores));
    EXPECT_EQ(SoundVolume, 4);
    EXPECT_EQ(MusicVolume, 9);
    EXPECT_EQ(window.GetTickPeriod(), 10);

    FastSpeed = 4;
    SoundOn = false;
    window.fullScreen = true;
    ASSERT_TRUE(WriteOptions(&window, &sound, scores));
    ASSERT_TRUE(fs::exists(file));

    // Back to built-ins so that every value checked next can only have come from the file just
    // written.
    testing::RestoreBuiltInSettings();
    EXPECT_TRUE(ReadOptions(&window, &sound, scores));
    // FastSpeed 4 maps to a tick period of 1, as the speed table below shows.
    EXPECT_EQ(window.GetTickPeriod(), 1);
    EXPECT_FALSE(sound.enabled);
    EXPECT_TRUE(FullScreen);
    // The DirectSound setting mirrors the mode the sound object is in, rather than keeping a value
    // of its own.
    EXPECT_EQ(DirectSound, sound.IsDirectSound());
}

TEST_F(OptionsSettingsTest, AnUnreadableFileIsKeptAsideOnceAtShutdown) {
    fs::create_directories(dir);
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's', 0, 1, 2};
    ASSERT_TRUE(WriteFileAtomically(file, garbage.data(), garbage.size()));
    // The file is not in the expected format, so ReadOptions reports false and the game runs on
    // defaults.
    EXPECT_FALSE(ReadOptions(&window, &sound, scores));

    // The first write moves the unreadable bytes to sv.dat.damaged unchanged and puts a fresh
    // file, readable with OptionsFileKey, in their place.
    ASSERT_TRUE(WriteOptions(&window, &sound, scores));
    EXPECT_EQ(Bytes(file + ".damaged"), garbage);
    std::string text;
    EXPECT_TRUE(ReadEncryptedFile(file, text, defaults::OptionsFileKey, SIZE_MAX));

    // The new file is the game's own: writing again replaces it and leaves the kept copy alone.
    Level = 1;
    ASSERT_TRUE(WriteOptions(&window, &sound, scores));
    EXPECT_EQ(Bytes(file + ".damaged"), garbage);
    EXPECT_TRUE(ReadOptions(&window, &sound, scores));
    EXPECT_EQ(Level, 1);
}

// Speeds 0 to 4 map to 30, 20, 10, 5 and 1; anything outside that range, such as 9 or -1, falls
// back to 5, the same as speed 3.
TEST_F(OptionsSettingsTest, TickPeriodFollowsTheSpeed) {
    struct Case { int speed; int period; };
    for (Case c : {Case{0, 30}, Case{1, 20}, Case{2, 10}, Case{3, 5}, Case{4, 1}, Case{9, 5}, Case{-1, 5}}) {
        FastSpeed = c.speed;
        ApplyTickPeriod(&window);
        EXPECT_EQ(window.GetTickPeriod(), c.period) << c.speed;
    }
}

// Doubling needs a desktop of at least 1600x1200: Auto and On both give 1 at 1599x1200 or
// 2560x1199 and 2 at 1600x1200 or larger, while Off always stays at 1.
TEST_F(OptionsSettingsTest, WindowScaleFollowsTheDesktopAndThePlayersChoice) {
    struct Case { int choice, width, height, scale; };
    const Case cases[] = {
        {DoubleSizeAuto, 1920, 1200, 2}, {DoubleSizeAuto, 1600, 1200, 2}, {DoubleSizeAuto, 1599, 1200, 1},
        {DoubleSizeAuto, 2560, 1199, 1}, {DoubleSizeAuto, 1024, 768, 1},  {DoubleSizeOn, 1024, 768, 1},
        {DoubleSizeOn, 1599, 1200, 1},
        {DoubleSizeOff, 2560, 1440, 1},  {DoubleSizeOn, 3840, 2160, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowScaleFor(c.choice, c.width, c.height), c.scale) << c.choice << " " << c.width << "x" << c.height;
}

// The choice is remembered: written at shutdown, it sizes the window at the next start on
// a desktop that holds the doubled window; the window is centred on the desktop whenever its
// size changes.
TEST_F(OptionsSettingsTest, TheDoubleSizeChoiceSurvivesARestart) {
    window.Headless().SetScreenSize(1920, 1200);
    EXPECT_TRUE(ApplyWindowScale(&window));
    EXPECT_EQ(window.WindowScale(), 2);
    // The doubled 1600x1200 window is centred on 1920x1200: x = (1920 - 1600) / 2 = 160 and y = 0,
    // so it spans up to 1760, 1200.
    EXPECT_EQ(window.Headless().Placement(), (Rect{160, 0, 1760, 1200}));
    // A second call reports false when the scale is already right, so callers can tell whether the
    // window was resized.
    EXPECT_FALSE(ApplyWindowScale(&window)) << "nothing to change";

    DoubleSize = DoubleSizeOn;
    ASSERT_TRUE(WriteOptions(&window, &sound, scores));
    testing::RestoreBuiltInSettings();
    testkit::TestWindow next{10};
    next.Headless().SetScreenSize(1280, 1024);
    // Only the restored DoubleSize matters here, so the read result is not checked.
    ReadOptions(&next, &sound, scores);
    EXPECT_EQ(DoubleSize, DoubleSizeOn);
    // A 1280x1024 desktop cannot hold 1600x1200, so On still leaves the scale at 1.
    EXPECT_FALSE(ApplyWindowScale(&next)) << "never larger than the desktop";
    EXPECT_EQ(next.WindowScale(), 1);
    next.Headless().SetScreenSize(2560, 1440);
    EXPECT_TRUE(ApplyWindowScale(&next));
    EXPECT_EQ(next.WindowScale(), 2);
    // On 2560x1440: (2560 - 1600) / 2 = 480 and (1440 - 1200) / 2 = 120.
    EXPECT_EQ(next.Headless().Placement(), (Rect{480, 120, 2080, 1320}));
}

// The volume lines start at full volume every run, so reading the options must set the stored
// volumes on both players, not only closing the options screen. A first run takes the lines.
TEST_F(OptionsSettingsTest, ReadingTheOptionsSetsTheStoredVolumesOnBothPlayers) {
    const std::string wave = state.File("tick.wav");
    const std::vector<uint8_t> image = testing::MakeWave(40);
    fs::create_directories(dir);
    ASSERT_TRUE(WriteFileAtomically(wave, image.data(), image.size()));
    // Stored cases write effects and music volumes with the effects line at full; the first-run
    // case has no file and takes 4 from a 0x8000 effects line and 9 from the full music line.
    struct Case { const char* what; bool stored; int effects, music; int effectsLine; };
    const Case cases[] = {
        {"stored", true, 9, 3, 0xFFFF}, {"stored", true, 2, 0, 0xFFFF}, {"first run", false, 4, 9, 0x8000}};
    for (const Case& c : cases) {
        // Removed on every pass so the first-run case finds no file and each stored case reads
        // only what it wrote.
        fs::remove(file);
        if (c.stored) {
            SoundVolume = c.effects;
            MusicVolume = c.music;
            ASSERT_TRUE(WriteOptions(&window, nullptr, scores));
        }
        testing::RestoreBuiltInSettings();
        // Fresh volume lines, as at the start of a new run.
        VolumeLines::Reset();
        VolumeLines::Set(EffectsLine, c.effectsLine);
        OSound fresh;  // at its own default volume until the options say otherwise
        fresh.Init(&window.Headless().Audio(), true);
        ASSERT_TRUE(fresh.LoadWav(6, wave));
        OMusic music;
        screenMusic = &music;

        EXPECT_EQ(ReadOptions(&window, &fresh, scores), c.stored) << c.what;
        ASSERT_TRUE(fresh.IsDirectSound());
        fresh.Play(6, true);
        // The played buffer carries the stored volume scaled to the line range, for example 2 *
        // 65535 / 9 = 14563 before attenuation.
        EXPECT_EQ(window.Headless().HeadlessAudioSystem().Buffers().back()->volume,
                  EffectAttenuation(c.effects * 0xFFFF / 9)) << c.what << " " << c.effects;
        // For example, 3 gives 21845 and 0 gives 0 on the music line.
        EXPECT_EQ(VolumeLines::Get(MusicLine), c.music * 0xFFFF / 9) << c.what << " " << c.music;
        // The player is local to the loop body, so the global must not outlive it.
        screenMusic = nullptr;
    }
}

TEST_F(OptionsSettingsTest, StartMusicPlaysOnlyWithMusicOnAtTheMusicVolume) {
    // With screenMusic null, StartMusic returns without doing anything.
    StartMusic();  // no player yet: nothing happens
    OMusic music;
    screenMusic = &music;

    MusicOn = false;
    MusicVolume = 6;
    StartMusic();
    EXPECT_FALSE(music.playing);
    // With music off, the line keeps its reset value of 0xFFFF.
    EXPECT_EQ(VolumeLines::Get(MusicLine), 0xFFFF);

    MusicOn = true;
    StartMusic();
    EXPECT_TRUE(music.playing);
    // 6 * 65535 / 9 = 43690, set both on the player and on the music line.
    EXPECT_EQ(music.volume, 6 * 0xFFFF / 9);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 6 * 0xFFFF / 9);
}

}  // namespace
}  // namespace rubello
