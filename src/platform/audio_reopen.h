// Whether an audio device closed while the game is quiet may be opened again for the next sound.
#pragma once

namespace rubello {

// False in a web page, where audio may only start again from the player's own gesture: there
// the device only pauses while nothing sounds.
bool AudioDeviceReopens();

}  // namespace rubello
