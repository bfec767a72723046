// The name of the level the player has chosen, as the dialogs show it.
#pragma once

#include <algorithm>

#include "game/Zarnik.h"
#include "persistence/settings.h"

namespace rubello {

// "Novice", "Expert" or "Master" for the `Level` setting; a value out of range reads as the
// nearest level.
inline const char* CurrentLevelName() { return LevelNames[std::clamp(Level, 0, LevelCount - 1)]; }

}  // namespace rubello
