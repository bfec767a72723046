// Options at start-up and shutdown through the state folder, the game speed and the music.
#include "engine/settings_actions.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "audio/OMusic.h"
#include "audio/OSound.h"
#include "common/file_io.h"
#include "common/settings_defaults.h"
#include "engine/scene_testkit.h"
#include "graphics/encrypted_file.h"
#include "persistence/OConfig.h"
#include "persistence/options_file.h"
#include "persistence/settings.h"
#include "platform/VolumeLines.h"

namespace rubello {
namespace {

namespace fs = std::filesystem;

void ResetSettings() {
    SoundOn = true;
    SoundVolume = -1;
    MusicOn = true;
    MusicVolume = -1;
    Level = 0;
    Animate = true;
    AutoSave = true;
    FastSpeed = 2;
    DirectSound = true;
    GameNumber = 0;
    GameType = 0;
    FullScreen = false;
    Skins = {0, 1, 2, 3, 4, 5};
    NewGameNeeded = {1, 1, 1, 1, 1, 1, 1};
}

class OptionsSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rubello_options_settings_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const char* old = ::getenv("RUBELLO_HOME");
        if (old != nullptr) oldHome = old;
        hadHome = old != nullptr;
        ::setenv("RUBELLO_HOME", dir.c_str(), 1);
        file = (dir / "sv.dat").string();
        ResetSettings();
        config = OConfig();
        VolumeLines::Reset();
    }
    void TearDown() override {
        if (hadHome) {
            ::setenv("RUBELLO_HOME", oldHome.c_str(), 1);
        } else {
            ::unsetenv("RUBELLO_HOME");
        }
        fs::remove_all(dir);
        ResetSettings();
        config = OConfig();
        VolumeLines::Reset();
        screenMusic = nullptr;
    }

    std::vector<uint8_t> Bytes(const std::string& path) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes);
        return bytes;
    }

    fs::path dir;
    std::string file;
    std::string oldHome;
    bool hadHome = false;
    testkit::TestWindow window{10};
    OSound sound;
    TScoresTable scores;
};

TEST_F(OptionsSettingsTest, FirstRunTakesTheMixerLinesAndShutdownWritesTheStateFolder) {
    VolumeLines::Set(EffectsLine, 0x8000);
    EXPECT_FALSE(ReadOptions(&window, &sound, scores));
    EXPECT_EQ(SoundVolume, 4);
    EXPECT_EQ(MusicVolume, 9);
    EXPECT_EQ(window.GetTickPeriod(), 10);

    FastSpeed = 4;
    SoundOn = false;
    window.fullScreen = true;
    WriteOptions(&window, &sound, scores);
    ASSERT_TRUE(fs::exists(file));

    ResetSettings();
    EXPECT_TRUE(ReadOptions(&window, &sound, scores));
    EXPECT_EQ(window.GetTickPeriod(), 1);
    EXPECT_FALSE(sound.enabled);
    EXPECT_TRUE(FullScreen);
    EXPECT_EQ(DirectSound, sound.IsDirectSound());
}

TEST_F(OptionsSettingsTest, AnUnreadableFileIsKeptAsideOnceAtShutdown) {
    fs::create_directories(dir);
    const std::vector<uint8_t> garbage = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's', 0, 1, 2};
    ASSERT_TRUE(WriteFileAtomically(file, garbage.data(), garbage.size()));
    EXPECT_FALSE(ReadOptions(&window, &sound, scores));

    WriteOptions(&window, &sound, scores);
    EXPECT_EQ(Bytes(file + ".damaged"), garbage);
    std::string text;
    EXPECT_TRUE(ReadEncryptedFile(file, text, defaults::OptionsFileKey));

    // The new file is the game's own: writing again replaces it and leaves the kept copy alone.
    Level = 1;
    WriteOptions(&window, &sound, scores);
    EXPECT_EQ(Bytes(file + ".damaged"), garbage);
    EXPECT_TRUE(ReadOptions(&window, &sound, scores));
    EXPECT_EQ(Level, 1);
}

TEST_F(OptionsSettingsTest, TickPeriodFollowsTheSpeed) {
    struct Case { int speed; int period; };
    for (Case c : {Case{0, 30}, Case{1, 20}, Case{2, 10}, Case{3, 5}, Case{4, 1}, Case{9, 5}, Case{-1, 5}}) {
        FastSpeed = c.speed;
        ApplyTickPeriod(&window);
        EXPECT_EQ(window.GetTickPeriod(), c.period) << c.speed;
    }
}

TEST_F(OptionsSettingsTest, StartMusicPlaysOnlyWithMusicOnAtTheMusicVolume) {
    StartMusic();  // no player yet: nothing happens
    OMusic music;
    screenMusic = &music;

    MusicOn = false;
    MusicVolume = 6;
    StartMusic();
    EXPECT_FALSE(music.playing);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 0xFFFF);

    MusicOn = true;
    StartMusic();
    EXPECT_TRUE(music.playing);
    EXPECT_EQ(music.volume, 6 * 0xFFFF / 9);
    EXPECT_EQ(VolumeLines::Get(MusicLine), 6 * 0xFFFF / 9);
}

}  // namespace
}  // namespace rubello
