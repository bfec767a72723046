// A web page's audio may only start again from a gesture, so its device stays open and pauses.
#include "platform/audio_reopen.h"

namespace rubello {

bool AudioDeviceReopens() { return false; }

}  // namespace rubello
