// Whether this build of the program can run work on threads of its own.
#pragma once

namespace rubello {

// False in a web page served without cross-origin isolation, where starting a thread aborts:
// the writer and the music player then do their work on the calling thread.
bool CanStartThreads();

}  // namespace rubello
