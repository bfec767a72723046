// Puts every setting back to its built-in value, as start-up leaves them before the options
// file is read (tests that change settings).
#pragma once

#include "persistence/settings.h"

namespace rubello::testing {

inline void RestoreBuiltInSettings() {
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
    DoubleSize = DoubleSizeAuto;
    Skins = {0, 1, 2, 3, 4, 5};
    NewGameNeeded = {1, 1, 1, 1, 1, 1, 1};
}

}  // namespace rubello::testing
