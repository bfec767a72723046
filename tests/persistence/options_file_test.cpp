// Options file: round trip, the stored text, the reading rules and damaged files kept aside.
#include "persistence/options_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "common/settings_defaults.h"
#include "graphics/encrypted_file.h"
#include "persistence/builtin_settings.h"
#include "persistence/settings.h"
#include "temp_folder.h"

namespace rubello {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh folder and options file path, an empty configuration tree and scores
// table, and the built-in settings; Load and Save run the real reading and writing code against
// that path, so one test can write, reset the in-memory state and read back.
class OptionsFileTest : public ::testing::Test {
protected:
    // The settings are shared globals, so they are put back both before and after each test;
    // otherwise a value a test stored or read would leak into the next test.
    void SetUp() override { testing::RestoreBuiltInSettings(); }
    void TearDown() override { testing::RestoreBuiltInSettings(); }

    // The key can be changed, so a file can be encrypted with a key other than the options key;
    // the assertion ends only this helper, not the calling test.
    void WriteText(const std::string& text, const char* key = defaults::OptionsFileKey) {
        ASSERT_TRUE(WriteEncryptedFile(path, text, key));
    }
    std::string ReadText() {
        std::string text;
        // SIZE_MAX removes the size limit, so the check sees the whole decrypted text that Save
        // produced.
        EXPECT_TRUE(ReadEncryptedFile(path, text, defaults::OptionsFileKey, SIZE_MAX));
        return text;
    }
    std::vector<uint8_t> Bytes(const std::string& file) {
        std::vector<uint8_t> bytes;
        // Returns the raw bytes as they are on disk, with no decryption; the kept-aside copy is
        // compared against these bytes.
        ReadWholeFile(file, bytes, SIZE_MAX);
        return bytes;
    }
    // As the tests pass them, the inputs are the sound and music device volumes and the number of
    // skin designs the picker has.
    OptionsReadResult Load(OptionsReadInputs inputs = {}) {
        return LoadOptionsFile(path, tree, scores, inputs);
    }
    // As the tests use them, the first input is the window's full-screen state and the second is
    // the direct-sound choice the player uses; keepOld moves the existing file to the damaged-file
    // suffix before it is replaced.
    bool Save(OptionsWriteInputs inputs = {}, bool keepOld = false) {
        return SaveOptionsFile(path, tree, scores, inputs, keepOld);
    }

    testing::TempFolder temp{"rubello-options-file"};
    fs::path dir = temp.path;
    std::string path = temp.File(OptionsFileName);
    OConfig tree;
    TScoresTable scores;
};

// The setting is the device volume times 9 over 0xFFFF, rounded down. For example, 0x8000 gives
// 294912/65535, about 4.5, so 4; 29126 gives 3.99996, so 3, and 29127 gives 4.00001, so 4.
TEST(OptionsVolumeTest, ConvertsBetweenDeviceAndSettingRoundingDown) {
    struct Case { int device; int setting; };
    for (Case c : {Case{0, 0}, Case{0x8000, 4}, Case{0xFFFF, 9}, Case{29126, 3}, Case{29127, 4}, Case{-1, 0}}) {
        EXPECT_EQ(VolumeToSetting(c.device), c.setting) << c.device;
    }
    EXPECT_EQ(SettingToVolume(9), 0xFFFF);
    EXPECT_EQ(SettingToVolume(4), 4 * 0xFFFF / 9);
    EXPECT_LT(SettingToVolume(-1), 0);
}

// A missing file is neither parsed nor damaged. The volumes then come from the devices (0x8000 to
// 4, 0xFFFF to 9), and FastSpeed keeps its built-in 2, unlike the 3 an empty parsed file gives.
TEST_F(OptionsFileTest, FirstRunWritesAFileThatReadsBackToTheSameSettings) {
    OptionsReadResult first = Load({0x8000, 0xFFFF, 12});
    EXPECT_FALSE(first.parsed);
    EXPECT_FALSE(first.damaged);
    EXPECT_EQ(SoundVolume, 4);
    EXPECT_EQ(MusicVolume, 9);
    EXPECT_EQ(FastSpeed, 2);

    Level = 2;
    FastSpeed = 4;
    Animate = false;
    AutoSave = false;
    SoundOn = false;
    MusicOn = false;
    GameNumber = 5;
    Skins = {11, 10, 9, 8, 7, 6};
    NewGameNeeded = {0, 1, 0, 1, 0, 1, 0};
    tree.SetInt("Game.Board0.Score", 1234);
    // A score entry is one line of date, name, level and score separated by tabs.
    ASSERT_TRUE(scores.AddEntry("1-2-2026\tAnn\t2\t500"));
    ASSERT_TRUE(Save({true, false}));

    // Everything in memory is cleared, so each value checked below can only have come from the
    // file.
    testing::RestoreBuiltInSettings();
    tree = OConfig();
    scores = TScoresTable();
    OptionsReadResult second = Load();
    EXPECT_TRUE(second.parsed);
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(FastSpeed, 4);
    EXPECT_FALSE(Animate);
    EXPECT_FALSE(AutoSave);
    EXPECT_FALSE(SoundOn);
    EXPECT_FALSE(MusicOn);
    EXPECT_EQ(SoundVolume, 4);
    EXPECT_EQ(MusicVolume, 9);
    EXPECT_EQ(GameNumber, 5);
    // FullScreen is true because it was written from the first save input, not from the setting,
    // which was still false.
    EXPECT_TRUE(FullScreen);
    EXPECT_FALSE(DirectSound);
    EXPECT_EQ(Skins, (std::array<int, 6>{11, 10, 9, 8, 7, 6}));
    EXPECT_EQ(NewGameNeeded, (std::array<int, 7>{0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(tree.GetInt("Game.Board0.Score", 0), 1234);
    ASSERT_EQ(scores.entries.size(), 1u);
    EXPECT_EQ(scores.entries.begin()->second.name, "Ann");
}

TEST_F(OptionsFileTest, WritesTheTextInItsBlocksWithWindowAndPlayerState) {
    SoundVolume = 6;
    MusicVolume = 6;
    FastSpeed = 3;
    FullScreen = true;  // the window's state is written, not the setting
    ASSERT_TRUE(Save({false, true}));
    // Keys are ordered byte by byte, so the blocks appear in the order CurrGame, Options, Scores,
    // and the top-level ProtectString follows the Game block; an empty table is written as an
    // empty string, and DoubleSize is absent because it is still on auto.
    EXPECT_EQ(ReadText(),
              "Game = {\n"
              "\tCurrGame = {\n"
              "\t\tNewGameNeeded=[1 1 1 1 1 1 1]\n"
              "\t\tSkins=[0 1 2 3 4 5]\n"
              "\t}\n"
              "\tOptions = {\n"
              "\t\tAnimate=1\n"
              "\t\tAutoSave=1\n"
              "\t\tDirectSound=1\n"
              "\t\tFastSpeed=3\n"
              "\t\tFullScreen=0\n"
              "\t\tGameNumber=0\n"
              "\t\tGameType=0\n"
              "\t\tLevel=0\n"
              "\t\tMusicOn=1\n"
              "\t\tMusicVolume=6\n"
              "\t\tSoundOn=1\n"
              "\t\tSoundVolume=6\n"
              "\t}\n"
              "\tScores = {\n"
              "\t\tTable=\"\"\n"
              "\t}\n"
              "}\n"
              "ProtectString=\"\"\n");
}

// The written DirectSound value comes from the save input; the global keeps its own value.
TEST_F(OptionsFileTest, DirectSoundWrittenIsWhatThePlayerUses) {
    ASSERT_TRUE(Save({false, false}));
    EXPECT_NE(ReadText().find("DirectSound=0\n"), std::string::npos);
    EXPECT_TRUE(DirectSound);
}

// A file holding only the given entries; every other setting comes from its read default.
TEST_F(OptionsFileTest, ReadRulesForEachSetting) {
    struct Case {
        const char* text;
        int level, fastSpeed, gameNumber, soundVolume, musicVolume;
    };
    // Rejected values fall back to the read defaults: Level 7 and -1 give 0; FastSpeed 5 and -2
    // give 3, but 0 is kept; GameNumber 7 gives 0, but 6 is kept. GameType always reads back as 0
    // here, even when it is stored as 2. A stored volume of -1 is taken from the device, while 12
    // is kept.
    const Case cases[] = {
        {"", 0, 3, 0, 4, 9},  // absent keys: read defaults, volumes from the mixers
        {"Game.Options.Level=7\n", 0, 3, 0, 4, 9},
        {"Game.Options.Level=-1\n", 0, 3, 0, 4, 9},
        {"Game.Options.Level=2\nGame.Options.GameType=2\n", 2, 3, 0, 4, 9},
        {"Game.Options.FastSpeed=0\n", 0, 0, 0, 4, 9},
        {"Game.Options.FastSpeed=5\n", 0, 3, 0, 4, 9},
        {"Game.Options.FastSpeed=-2\n", 0, 3, 0, 4, 9},
        {"Game.Options.GameNumber=6\n", 0, 3, 6, 4, 9},
        {"Game.Options.GameNumber=7\n", 0, 3, 0, 4, 9},
        {"Game.Options.SoundVolume=-1\nGame.Options.MusicVolume=2\n", 0, 3, 0, 4, 2},
        {"Game.Options.SoundVolume=12\nGame.Options.MusicVolume=-1\n", 0, 3, 0, 12, 9},
    };
    for (const Case& c : cases) {
        testing::RestoreBuiltInSettings();
        WriteText(c.text);
        // The device volumes 0x8000 and 0xFFFF are the source of the 4 and 9 expected whenever a
        // volume is absent or -1.
        EXPECT_TRUE(Load({0x8000, 0xFFFF, 12}).parsed) << c.text;
        EXPECT_EQ(Level, c.level) << c.text;
        EXPECT_EQ(FastSpeed, c.fastSpeed) << c.text;
        EXPECT_EQ(GameNumber, c.gameNumber) << c.text;
        EXPECT_EQ(GameType, 0) << c.text;
        EXPECT_EQ(SoundVolume, c.soundVolume) << c.text;
        EXPECT_EQ(MusicVolume, c.musicVolume) << c.text;
    }
}

// Any non-zero integer counts as true, including 5 and -3.
TEST_F(OptionsFileTest, BooleansAreAnyNonZeroInteger) {
    WriteText("Game.Options.SoundOn=0\nGame.Options.MusicOn=5\nGame.Options.Animate=0\n"
              "Game.Options.AutoSave=-3\nGame.Options.DirectSound=0\nGame.Options.FullScreen=1\n");
    ASSERT_TRUE(Load().parsed);
    EXPECT_FALSE(SoundOn);
    EXPECT_TRUE(MusicOn);
    EXPECT_FALSE(Animate);
    EXPECT_TRUE(AutoSave);
    EXPECT_FALSE(DirectSound);
    EXPECT_TRUE(FullScreen);
}

// A list of the wrong length, or no list at all, gives all zeros rather than the built-in ones.
TEST_F(OptionsFileTest, NewGameNeededNeedsExactlySevenValues) {
    struct Case { const char* text; std::array<int, 7> expected; };
    const Case cases[] = {
        {"Game.CurrGame.NewGameNeeded=[1 0 1 0 1 0 1]\n", {1, 0, 1, 0, 1, 0, 1}},
        {"Game.CurrGame.NewGameNeeded=[1 1 1 1 1]\n", {0, 0, 0, 0, 0, 0, 0}},
        {"Game.CurrGame.NewGameNeeded=[1 1 1 1 1 1 1 1]\n", {0, 0, 0, 0, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        testing::RestoreBuiltInSettings();
        WriteText(c.text);
        ASSERT_TRUE(Load().parsed);
        EXPECT_EQ(NewGameNeeded, c.expected) << c.text;
    }
}

// Each of the six slots takes its value only if it lies in 0 to designCount-1; otherwise the slot
// keeps its current value. Values past the sixth are ignored, and duplicates are allowed. For
// example, [11 3 9] with 8 designs rejects 11 and 9, which gives 0, 3, 2.
TEST_F(OptionsFileTest, SkinsTakeOnlyDesignsThePickerHas) {
    struct Case { const char* text; int designCount; std::array<int, 6> expected; };
    const Case cases[] = {
        {"", 12, {0, 1, 2, 3, 4, 5}},
        {"Game.CurrGame.Skins=[11 7]\n", 12, {11, 7, 2, 3, 4, 5}},
        {"Game.CurrGame.Skins=[6 7 8 9 10 11 0 1]\n", 12, {6, 7, 8, 9, 10, 11}},
        {"Game.CurrGame.Skins=[12 -1 99 3 4 5]\n", 12, {0, 1, 2, 3, 4, 5}},
        {"Game.CurrGame.Skins=[11 3 9]\n", 8, {0, 3, 2, 3, 4, 5}},
        {"Game.CurrGame.Skins=[12 13 14 15 16 17]\n", 18, {12, 13, 14, 15, 16, 17}},
        {"Game.CurrGame.Skins=[17 18 5]\n", 18, {17, 1, 5, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        testing::RestoreBuiltInSettings();
        WriteText(c.text);
        ASSERT_TRUE(Load({-1, -1, c.designCount}).parsed);
        EXPECT_EQ(Skins, c.expected) << c.text;
    }
}

// The double-size choice: absent or unknown values follow the desktop; only a choice the player
// made is written, so a file without one keeps exactly its old text.
TEST_F(OptionsFileTest, DoubleSizeKeepsOnlyThePlayersChoice) {
    // Only 1 (on) and 0 (off) are a choice the player made; any other value reads as auto and is
    // not written back.
    struct Case { const char* text; int read; bool written; };
    const Case cases[] = {
        {"", DoubleSizeAuto, false},
        {"Game.Options.DoubleSize=1\n", DoubleSizeOn, true},
        {"Game.Options.DoubleSize=0\n", DoubleSizeOff, true},
        {"Game.Options.DoubleSize=2\n", DoubleSizeAuto, false},
        {"Game.Options.DoubleSize=-5\n", DoubleSizeAuto, false},
    };
    for (const Case& c : cases) {
        testing::RestoreBuiltInSettings();
        tree = OConfig();
        WriteText(c.text);
        ASSERT_TRUE(Load().parsed) << c.text;
        EXPECT_EQ(DoubleSize, c.read) << c.text;
        // The tree is emptied before saving, so the check sees only what Save writes from the
        // setting and no entries left over from the read.
        tree = OConfig();
        ASSERT_TRUE(Save({false, true}));
        const std::string written = ReadText();
        EXPECT_EQ(written.find("DoubleSize=") != std::string::npos, c.written) << c.text;
        testing::RestoreBuiltInSettings();
        tree = OConfig();
        ASSERT_TRUE(Load().parsed);
        EXPECT_EQ(DoubleSize, c.read) << "after writing " << c.text;
    }
}

// On a parse error no setting is applied: even Level=2, which comes before the error, is ignored,
// and the volumes stay -1 despite the device inputs. The tree still keeps the entries read before
// the error.
TEST_F(OptionsFileTest, UnparsableTextKeepsBuiltInSettingsAndTheEntriesBeforeTheError) {
    WriteText("Game.Options.Level=2\nGame.Board0.Score=77\n}}} broken\nGame.Options.FastSpeed=4\n");
    OptionsReadResult result = Load({0x8000, 0x8000, 12});
    EXPECT_FALSE(result.parsed);
    EXPECT_TRUE(result.damaged);
    EXPECT_EQ(Level, 0);
    EXPECT_EQ(FastSpeed, 2);
    EXPECT_EQ(SoundVolume, -1);
    EXPECT_EQ(MusicVolume, -1);
    EXPECT_EQ(tree.GetInt("Game.Board0.Score", 0), 77);
}

// A file encrypted with another key, one with a flipped bit, one too short and an empty file are
// all damaged. Reading them leaves fresh settings with device volumes, and the next save keeps
// each file's exact bytes beside the new one.
TEST_F(OptionsFileTest, UnreadableFilesStartFreshAndAreKeptAsideOnTheNextWrite) {
    struct Case { const char* name; std::vector<uint8_t> bytes; };
    std::vector<uint8_t> foreign;
    ASSERT_TRUE(EncodeEncryptedText("Game.Options.Level=2\n", "OtherKey", foreign));
    std::vector<uint8_t> flipped;
    ASSERT_TRUE(EncodeEncryptedText("Game.Options.Level=2\n", defaults::OptionsFileKey, flipped));
    flipped[3] ^= 0x40;
    const Case cases[] = {
        {"foreign key", foreign},
        {"damaged bytes", flipped},
        {"too short", {1, 2}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        testing::RestoreBuiltInSettings();
        tree = OConfig();
        scores = TScoresTable();
        // The old kept copy is removed so that each case's comparison sees only its own file.
        fs::remove(path + DamagedFileSuffix);
        // The bytes are written raw, with no encryption, so the file holds exactly the bytes of
        // the case.
        ASSERT_TRUE(WriteFileAtomically(path, c.bytes.data(), c.bytes.size()));
        OptionsReadResult result = Load({0x8000, 0x8000, 12});
        EXPECT_FALSE(result.parsed) << c.name;
        EXPECT_TRUE(result.damaged) << c.name;
        EXPECT_EQ(Level, 0) << c.name;
        EXPECT_EQ(SoundVolume, 4) << c.name;
        EXPECT_TRUE(scores.entries.empty()) << c.name;

        ASSERT_TRUE(Save({}, result.damaged)) << c.name;
        EXPECT_EQ(Bytes(path + DamagedFileSuffix), c.bytes) << c.name;
        EXPECT_NE(ReadText().find("SoundVolume=4\n"), std::string::npos) << c.name;
    }
}

// Extending the file makes it 200 MB of zeros after the valid text; Load refuses it, and the save
// still moves it aside at full size, after which the new file reads normally.
TEST_F(OptionsFileTest, AnOversizedFileIsRefusedUnreadAndKeptAsideLikeADamagedOne) {
    WriteText("Game.Options.Level=2\n");
    // Sparse: 200 MB on paper, nothing on disk.
    fs::resize_file(path, 200u << 20);
    OptionsReadResult result = Load();
    EXPECT_FALSE(result.parsed);
    EXPECT_TRUE(result.damaged);
    EXPECT_EQ(Level, 0);
    ASSERT_TRUE(Save({}, result.damaged));
    EXPECT_EQ(fs::file_size(path + DamagedFileSuffix), 200u << 20);
    EXPECT_TRUE(Load().parsed);
}

TEST_F(OptionsFileTest, AMissingFileIsNotDamaged) {
    EXPECT_FALSE(Load().damaged);
    ASSERT_TRUE(Save({}, false));
    EXPECT_FALSE(fs::exists(path + DamagedFileSuffix));
    EXPECT_TRUE(Load().parsed);
}

// When the kept copy cannot be put in place, Save returns false and leaves the original bytes
// untouched.
TEST_F(OptionsFileTest, AKeptFileThatCannotBeMovedAsideIsNotOverwritten) {
    WriteText("broken {");
    std::vector<uint8_t> before = Bytes(path);
    // A folder in the way of the kept copy: the rename fails, so nothing may replace the file.
    fs::create_directories(path + DamagedFileSuffix + "/x");
    EXPECT_TRUE(Load().damaged);
    EXPECT_FALSE(Save({}, true));
    EXPECT_EQ(Bytes(path), before);
}

// The scores come from the string stored at Game.Scores.Table; rbegin is the highest score, so Bo,
// with 90, comes first.
TEST_F(OptionsFileTest, ScoresTableIsReadFromItsKey) {
    OConfig source;
    source.SetString("Game.Scores.Table", "1-1-2026\tBo\t0\t90\n2-1-2026\tCy\t1\t80\n");
    WriteText(source.Serialize());
    ASSERT_TRUE(Load().parsed);
    ASSERT_EQ(scores.entries.size(), 2u);
    EXPECT_EQ(scores.entries.rbegin()->second.name, "Bo");
}

}  // namespace
}  // namespace rubello
