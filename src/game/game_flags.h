// Process-wide flags of the game rules, used on the window thread only.
#pragma once

namespace rubello {

// True while the demo or a replay plays on the main screen: nothing is recorded into the game
// files and the hover highlight is off.
inline bool demoRunning = false;

// The configuration may hold a game to resume: set when a game saves itself and by reading
// an options file that holds one.
inline bool gameSaved = false;

}  // namespace rubello
