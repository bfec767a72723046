// The desktop build runs its writer and music player on threads of their own.
#include "platform/threading.h"

namespace rubello {

bool CanStartThreads() { return true; }

}  // namespace rubello
