// The options file: the settings, the high score table and the game's own keys, kept as one
// configuration text inside the enciphered container.
#pragma once

#include <array>
#include <string>

#include "common/heart_designs.h"
#include "persistence/OConfig.h"
#include "persistence/TScoresTable.h"
#include "persistence/settings.h"

namespace rubello {

// Below the state root.
inline constexpr char OptionsFileName[] = "sv.dat";
// An options file that could not be read is kept under its name plus this before a new one
// replaces it.
inline constexpr char DamagedFileSuffix[] = ".damaged";
// FastSpeed when the file lacks it or holds a speed without a tick period.
inline constexpr int FastSpeedReadDefault = 3;

// Device volume 0..0xFFFF to the setting 0..VolumeSteps, rounding down; a mixer that reports
// no volume (-1) gives 0.
int VolumeToSetting(int deviceVolume);
// Setting to device volume, rounding toward zero (so -1 stays negative and a mixer ignores it).
int SettingToVolume(int setting);

// What reading the options needs from the running program.
struct OptionsReadInputs {
    int soundMixerVolume = -1;  // device volumes of the effects and music lines, -1 for none
    int musicMixerVolume = -1;
    int designCount = HeartDesignCount;  // designs the picker offers; stored designs at or above are refused
};

struct OptionsReadResult {
    bool parsed = false;   // the file was read and its text parsed: the settings come from it
    bool damaged = false;  // a file exists at the path but could not be deciphered, checked or parsed
};

// Reads the file at `path` into `tree` (the entries read before a syntax error are kept) and
// fills the settings globals and `scores` from it. Without a readable file the settings keep
// their built-in values, except the two volumes, which come from the mixers. Out-of-range
// values fall back: Level, GameNumber to 0, FastSpeed to 3, a stored design to that colour's
// own design; GameType always ends 0.
OptionsReadResult LoadOptionsFile(const std::string& path, OConfig& tree, TScoresTable& scores,
                                  const OptionsReadInputs& inputs);

// What the written file takes from the running program rather than from the settings.
struct OptionsWriteInputs {
    bool fullScreen = false;        // the window's state
    bool directSoundActive = false;  // whether effects really play through their own buffers
};

// Every setting the file stores, as values.
struct OptionsSettings {
    bool soundOn = true;
    int soundVolume = -1;
    bool musicOn = true;
    int musicVolume = -1;
    int level = 0;
    bool animate = true;
    bool autoSave = true;
    int fastSpeed = 2;
    int gameNumber = 0;
    int gameType = 0;
    std::array<int, SkinsSize> skins{};
    std::array<int, NewGameNeededSize> newGameNeeded{};
    int doubleSize = DoubleSizeAuto;
};

// The settings globals as they are now.
OptionsSettings CurrentSettings();

// Everything one write of the file needs, copied (not encoded) so that it can be taken on the
// window thread in a few microseconds and written on another thread.
struct OptionsSnapshot {
    std::string path;
    OConfig tree;
    TScoresTable scores;
    OptionsSettings settings;
    OptionsWriteInputs inputs;
};

// Stores the settings and the table of `snapshot` into its tree and writes the whole tree to
// its path atomically. Touches no global, so it may run on any thread. With `keepOld`, an
// existing file is first renamed to the path + DamagedFileSuffix; if that fails nothing is
// written, so the old file stays. False when the file was not written, with the reason in
// `why` when given.
[[nodiscard]] bool WriteOptionsSnapshot(OptionsSnapshot& snapshot, bool keepOld, std::string* why = nullptr);

// The same for the settings globals, `tree` and `scores`; the settings are stored into `tree`.
[[nodiscard]] bool SaveOptionsFile(const std::string& path, OConfig& tree, const TScoresTable& scores,
                                   const OptionsWriteInputs& inputs, bool keepOld, std::string* why = nullptr);

}  // namespace rubello
