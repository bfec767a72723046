// The page's form of bounded_call.h: without threads the work runs on the calling thread. The
// browser's audio never blocks a close, so the work always finishes.
#include "platform/bounded_call.h"

namespace rubello {

bool RunWithin(std::chrono::milliseconds, std::function<void()> work) {
    work();
    return true;
}

}  // namespace rubello
