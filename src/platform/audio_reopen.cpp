// On the desktop an audio device opens again whenever a sound needs it.
#include "platform/audio_reopen.h"

namespace rubello {

bool AudioDeviceReopens() { return true; }

}  // namespace rubello
