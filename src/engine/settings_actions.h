// Reading and writing the options at start-up and shutdown, and the settings that act on the
// window and the music player.
#pragma once

#include "persistence/TScoresTable.h"
#include "persistence/options_file.h"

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
// from the mixer lines) and an empty table. Either way the effect volume setting is set on
// `sound` and the music volume on `screenMusic`. Either pointer may be null.
bool ReadOptions(OWindow* window, OSound* sound, TScoresTable& scores);

// A copy of what "sv.dat" should hold now: `config`, the settings, `scores`, the window's
// full-screen state and the output path `sound` really uses. Cheap: nothing is encoded. Either
// pointer may be null.
OptionsSnapshot SnapshotOptions(const OWindow* window, const OSound* sound, const TScoresTable& scores);

// Writes a snapshot to its file; safe on any thread. The first write after ReadOptions found a
// file it could not read keeps that file as "sv.dat.damaged". Reports the outcome to
// SaveProblems; false when nothing was written.
[[nodiscard]] bool WriteOptionsFile(OptionsSnapshot& snapshot);

// Writes the options now, on the calling thread: WriteOptionsFile of SnapshotOptions.
[[nodiscard]] bool WriteOptions(const OWindow* window, const OSound* sound, const TScoresTable& scores);

// Whether start-up found an options file it could not read (kept aside at the first write).
bool OptionsFileWasDamaged();

// Tick period of `window` for the current FastSpeed.
void ApplyTickPeriod(OWindow* window);

// The window scale (1 or 2) for the double-size `choice` on a desktop of desktopWidth ×
// desktopHeight pixels: doubled only where the desktop holds the doubled window, and there
// unless the player chose the single size.
int WindowScaleFor(int choice, int desktopWidth, int desktopHeight);

// The desktop of `window` holds the doubled window, so the game offers it.
bool DoubleSizeFits(OWindow* window);

// Gives `window` the scale of the DoubleSize setting on its desktop. When that changes the
// window's size, the window (unless in full screen) is centred on the desktop again. True when
// the scale changed.
bool ApplyWindowScale(OWindow* window);

// With music on: a random track on `screenMusic` at the music volume setting.
void StartMusic();

}  // namespace rubello
