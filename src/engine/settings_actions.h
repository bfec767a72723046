// Reading and writing the options at start-up and shutdown, and the settings that act on the
// window and the music player.
#pragma once

#include "persistence/TScoresTable.h"

namespace rubello {

class OMusic;
class OSound;
class OWindow;

// The program-wide music player, non-owning; start-up sets it, null until then (tools, tests:
// then no music plays).
extern OMusic* screenMusic;

// Start-up, once, after the screens exist: reads "sv.dat" from the state folder into `config`,
// the settings and `scores`. With a file that was read and parsed it also switches `sound` on
// or off, selects its output path (`Init` with DirectSound) and applies the game speed to
// `window`. True when the settings came from the file; false leaves built-in settings (volumes
// from the mixer lines) and an empty table. Either pointer may be null.
bool ReadOptions(OWindow* window, OSound* sound, TScoresTable& scores);

// Shutdown, once: writes the settings, `scores` and the rest of `config` to "sv.dat", with the
// window's full-screen state and the output path `sound` really uses. A file ReadOptions could
// not read is first kept as "sv.dat.damaged". Failures are silent. Either pointer may be null.
void WriteOptions(const OWindow* window, const OSound* sound, const TScoresTable& scores);

// Tick period of `window` for the current FastSpeed.
void ApplyTickPeriod(OWindow* window);

// With music on: a random track on `screenMusic` at the music volume setting.
void StartMusic();

}  // namespace rubello
