// The game's settings with their built-in values.
#include "persistence/settings.h"

namespace rubello {

bool SoundOn = true;
int SoundVolume = -1;
bool MusicOn = true;
int MusicVolume = -1;
int Level = 0;
bool Animate = true;
bool AutoSave = true;
int FastSpeed = 2;
bool DirectSound = true;
int GameNumber = 0;
int GameType = 0;
bool FullScreen = false;
int DoubleSize = DoubleSizeAuto;

// The values start-up gives them before the options file is read.
std::array<int, SkinsSize> Skins = {0, 1, 2, 3, 4, 5};
std::array<int, NewGameNeededSize> NewGameNeeded = {1, 1, 1, 1, 1, 1, 1};

}  // namespace rubello
