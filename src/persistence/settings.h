// The game's settings: one global variable per setting, holding its built-in value until the
// options file is read, and the keys under which the options file stores them. Globals on
// purpose: every screen reads them, on the window thread only.
#pragma once

#include <array>

namespace rubello {

extern bool SoundOn;      // sound effects play
extern int SoundVolume;   // effect volume 0..9; -1: take the current mixer volume
extern bool MusicOn;      // background music plays
extern int MusicVolume;   // music volume 0..9; -1: take the current mixer volume
extern int Level;         // 0 "Novice", 1 "Expert", 2 "Master"
extern bool Animate;      // particle effects on button presses and bursts
extern bool AutoSave;     // resume the saved game at start, quit without asking
extern int FastSpeed;     // game speed 0..4, an index into TickPeriods
extern bool DirectSound;  // effects through the mixer channels rather than the single voice
extern int GameNumber;    // 0..6; games always run with 0
extern int GameType;      // always 0 after reading; recorded in game files
extern bool FullScreen;   // the window's full-screen state at the last shutdown
extern int DoubleSize;    // the window at twice the picture's size: DoubleSizeAuto, ...Off, ...On

// The choices of DoubleSize: follow the desktop (double where it holds the doubled window), or
// the player's own choice of one size.
inline constexpr int DoubleSizeAuto = -1;
inline constexpr int DoubleSizeOff = 0;
inline constexpr int DoubleSizeOn = 1;

constexpr int SkinsSize = 6;
constexpr int NewGameNeededSize = 7;
extern std::array<int, SkinsSize> Skins;                  // design index per heart colour
extern std::array<int, NewGameNeededSize> NewGameNeeded;  // per game number: 1 = do not resume

// Tick period of the window in milliseconds for each FastSpeed.
constexpr std::array<int, 5> TickPeriods = {30, 20, 10, 5, 1};
// The volume settings run 0..VolumeSteps.
constexpr int VolumeSteps = 9;

// Keys of the settings and of the score table in the configuration tree.
namespace keys {
inline constexpr char SoundOn[] = "Game.Options.SoundOn";
inline constexpr char SoundVolume[] = "Game.Options.SoundVolume";
inline constexpr char MusicOn[] = "Game.Options.MusicOn";
inline constexpr char MusicVolume[] = "Game.Options.MusicVolume";
inline constexpr char Level[] = "Game.Options.Level";
inline constexpr char Animate[] = "Game.Options.Animate";
inline constexpr char AutoSave[] = "Game.Options.AutoSave";
inline constexpr char FastSpeed[] = "Game.Options.FastSpeed";
inline constexpr char DirectSound[] = "Game.Options.DirectSound";
inline constexpr char GameNumber[] = "Game.Options.GameNumber";
inline constexpr char GameType[] = "Game.Options.GameType";
inline constexpr char FullScreen[] = "Game.Options.FullScreen";
inline constexpr char DoubleSize[] = "Game.Options.DoubleSize";
inline constexpr char Skins[] = "Game.CurrGame.Skins";
inline constexpr char NewGameNeeded[] = "Game.CurrGame.NewGameNeeded";
inline constexpr char ScoresTable[] = "Game.Scores.Table";
inline constexpr char ProtectString[] = "ProtectString";
// The public address of the web build, which the shared result line ends with; empty (the
// default) leaves it out. Set in the options file, kept as written.
inline constexpr char WebAddress[] = "Game.Options.WebAddress";
}  // namespace keys

}  // namespace rubello
