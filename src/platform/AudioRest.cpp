// When the audio device may rest: nothing can sound and the last sound's tail has gone out.
#include "platform/AudioRest.h"

namespace rubello {

bool AudioRest::AfterBlock(bool sounding, bool silentBlock) {
    if (sounding || !silentBlock) {
        quiet = 0;
        return false;
    }
    if (resting.load() || ++quiet < quietBlocks) return false;
    resting = true;
    return true;
}

bool AudioRest::Wake() {
    quiet = 0;
    return resting.exchange(false);
}

}  // namespace rubello
