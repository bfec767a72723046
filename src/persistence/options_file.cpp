// The options file: the settings, the high score table and the game's own keys, kept as one
// configuration text inside the enciphered container.
#include "persistence/options_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/file_limits.h"
#include "common/heart_designs.h"
#include "common/settings_defaults.h"
#include "graphics/encrypted_file.h"
#include "persistence/settings.h"

namespace rubello {

namespace {

// Device volumes run 0..0xFFFF; this is the scale both volume conversions map onto the
// 0..VolumeSteps setting.
constexpr int MaxDeviceVolume = 0xFFFF;
// Caps the design count a caller passes, so a count above HeartDesignCount still refuses stored
// indices at or beyond HeartDesignCount.
constexpr int DesignLimit = HeartDesignCount;
constexpr int GameNumberCount = 7;

// Any nonzero stored integer reads as true; the default goes through GetInt as 1 or 0.
bool GetBool(const OConfig& tree, const char* key, bool defaultValue) {
    return tree.GetInt(key, defaultValue ? 1 : 0) != 0;
}

// -1 in the file means: take the line's current volume.
int ReadVolume(const OConfig& tree, const char* key, int mixerVolume) {
    // A missing key also yields -1, so a missing key and a stored -1 both take the mixer's volume.
    int value = tree.GetInt(key, -1);
    return value == -1 ? VolumeToSetting(mixerVolume) : value;
}

// Colours beyond the stored list keep their current design. A refused design falls back to the
// colour's own index: with designCount 4, a stored 5 for colour 2 becomes 2.
void ReadSkins(const OConfig& tree, int designCount) {
    std::vector<int> stored = tree.GetIntArray(keys::Skins);
    int limit = std::min(designCount, DesignLimit);
    for (size_t i = 0; i < stored.size() && i < Skins.size(); ++i) {
        int design = stored[i];
        Skins[i] = design >= 0 && design < limit ? design : static_cast<int>(i);
    }
}

void ReadNewGameNeeded(const OConfig& tree) {
    // All or nothing: a list of the wrong length, or a missing key, clears every entry to 0, which
    // lets every game resume.
    std::vector<int> stored = tree.GetIntArray(keys::NewGameNeeded);
    if (stored.size() == NewGameNeeded.size()) {
        std::copy(stored.begin(), stored.end(), NewGameNeeded.begin());
    } else {
        NewGameNeeded.fill(0);
    }
}

// Every setting from a tree read from a file.
void ReadSettings(const OConfig& tree, const OptionsReadInputs& inputs) {
    SoundOn = GetBool(tree, keys::SoundOn, true);
    SoundVolume = ReadVolume(tree, keys::SoundVolume, inputs.soundMixerVolume);
    MusicOn = GetBool(tree, keys::MusicOn, true);
    MusicVolume = ReadVolume(tree, keys::MusicVolume, inputs.musicMixerVolume);
    Level = tree.GetInt(keys::Level, 0);
    Animate = GetBool(tree, keys::Animate, true);
    AutoSave = GetBool(tree, keys::AutoSave, true);
    FastSpeed = tree.GetInt(keys::FastSpeed, FastSpeedReadDefault);
    // FastSpeed must index TickPeriods, so only 0..4 are kept.
    if (FastSpeed < 0 || FastSpeed >= static_cast<int>(TickPeriods.size())) FastSpeed = FastSpeedReadDefault;
    DirectSound = GetBool(tree, keys::DirectSound, true);
    GameNumber = tree.GetInt(keys::GameNumber, 0);
    if (GameNumber < 0 || GameNumber >= GameNumberCount) GameNumber = 0;
    // The stored value is read but never used; GameType is always forced to 0.
    tree.GetInt(keys::GameType, 0);
    GameType = 0;
    FullScreen = GetBool(tree, keys::FullScreen, false);
    DoubleSize = tree.GetInt(keys::DoubleSize, DoubleSizeAuto);
    // Only DoubleSizeAuto, DoubleSizeOff and DoubleSizeOn (-1..1) are kept.
    if (DoubleSize < DoubleSizeAuto || DoubleSize > DoubleSizeOn) DoubleSize = DoubleSizeAuto;
    ReadNewGameNeeded(tree);
    ReadSkins(tree, inputs.designCount);
    if (Level < 0 || Level > 2) Level = 0;
}

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    // The error_code overload reports a missing path or a failed check as false instead of
    // throwing.
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

int VolumeToSetting(int deviceVolume) {
    if (deviceVolume < 0) return 0;
    // Rounds down, for example 0x8000 gives 32768 * 9 / 65535 = 4, and 0xFFFF gives 9.
    return static_cast<int>(static_cast<long long>(deviceVolume) * VolumeSteps / MaxDeviceVolume);
}

int SettingToVolume(int setting) {
    // For example setting 4 gives 262140 / 9 = 29126; -1 gives -7281, which stays negative.
    return static_cast<int>(static_cast<long long>(setting) * MaxDeviceVolume / VolumeSteps);
}

OptionsReadResult LoadOptionsFile(const std::string& path, OConfig& tree, TScoresTable& scores,
                                  const OptionsReadInputs& inputs) {
    OptionsReadResult result;
    std::string text;
    bool fileRead = ReadEncryptedFile(path, text, defaults::OptionsFileKey, MaxOptionsFileSize);
    // A missing file is not damaged; a file that exists but fails to decipher or check is.
    if (!fileRead) result.damaged = IsRegularFile(path);
    // Reached after a failed read too. A parse failure marks the file damaged and returns before
    // any global or the scores are touched.
    if (!tree.Parse(text)) {
        result.damaged = true;
        return result;
    }
    // Without a file, only the two volumes are set, from the mixers; the scores stay as the caller
    // passed them.
    if (!fileRead) {
        SoundVolume = VolumeToSetting(inputs.soundMixerVolume);
        MusicVolume = VolumeToSetting(inputs.musicMixerVolume);
        return result;
    }
    // A missing table key parses an empty string.
    scores.Parse(tree.GetString(keys::ScoresTable, ""));
    ReadSettings(tree, inputs);
    result.parsed = true;
    return result;
}

OptionsSettings CurrentSettings() {
    // Copies the globals by value, so a snapshot stays fixed while the window thread keeps
    // changing them.
    return {.soundOn = SoundOn,
            .soundVolume = SoundVolume,
            .musicOn = MusicOn,
            .musicVolume = MusicVolume,
            .level = Level,
            .animate = Animate,
            .autoSave = AutoSave,
            .fastSpeed = FastSpeed,
            .gameNumber = GameNumber,
            .gameType = GameType,
            .skins = Skins,
            .newGameNeeded = NewGameNeeded,
            .doubleSize = DoubleSize};
}

bool WriteOptionsSnapshot(OptionsSnapshot& snapshot, bool keepOld, std::string* why) {
    OConfig& tree = snapshot.tree;
    const OptionsSettings& settings = snapshot.settings;
    // Each stored key is overwritten on every write; other keys already in the tree, such as
    // WebAddress, are written back as they were read.
    tree.SetInt(keys::Level, settings.level);
    tree.SetInt(keys::FastSpeed, settings.fastSpeed);
    tree.SetInt(keys::Animate, settings.animate);
    tree.SetInt(keys::AutoSave, settings.autoSave);
    tree.SetInt(keys::SoundOn, settings.soundOn);
    tree.SetInt(keys::SoundVolume, settings.soundVolume);
    tree.SetInt(keys::GameType, settings.gameType);
    // Records the window's state at write time, not the FullScreen global.
    tree.SetInt(keys::FullScreen, snapshot.inputs.fullScreen);
    // Only a choice the player made is stored: without one, the size follows the desktop.
    if (settings.doubleSize != DoubleSizeAuto) tree.SetInt(keys::DoubleSize, settings.doubleSize);
    tree.SetIntArray(keys::Skins, settings.skins);
    tree.SetIntArray(keys::NewGameNeeded, settings.newGameNeeded);
    // Stores whether effects really play through their own buffers rather than the DirectSound
    // setting.
    tree.SetInt(keys::DirectSound, snapshot.inputs.directSoundActive);
    tree.SetInt(keys::MusicOn, settings.musicOn);
    tree.SetInt(keys::MusicVolume, settings.musicVolume);
    tree.SetInt(keys::GameNumber, settings.gameNumber);
    tree.SetString(keys::ScoresTable, snapshot.scores.Serialize());
    tree.SetString(keys::ProtectString, "");

    const std::string& path = snapshot.path;
    // The rename happens before the write. If it fails, the function returns the reason and writes
    // nothing, so the old file remains under its own name.
    if (keepOld && IsRegularFile(path)) {
        std::error_code error;
        std::filesystem::rename(path, path + DamagedFileSuffix, error);
        if (error) {
            if (why) *why = error.message();
            return false;
        }
    }
    return WriteEncryptedFile(path, tree.Serialize(), defaults::OptionsFileKey, why);
}

bool SaveOptionsFile(const std::string& path, OConfig& tree, const TScoresTable& scores,
                     const OptionsWriteInputs& inputs, bool keepOld, std::string* why) {
    // The caller's tree is moved in and moved back after the write, so it ends holding the stored
    // settings without a copy; the scores are copied.
    OptionsSnapshot snapshot{path, std::move(tree), scores, CurrentSettings(), inputs};
    const bool written = WriteOptionsSnapshot(snapshot, keepOld, why);
    tree = std::move(snapshot.tree);
    return written;
}

}  // namespace rubello
