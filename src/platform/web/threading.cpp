// A web page from a plain static server has no shared memory, so no threads.
#include "platform/threading.h"

namespace rubello {

bool CanStartThreads() { return false; }

}  // namespace rubello
