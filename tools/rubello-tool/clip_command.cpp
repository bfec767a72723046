// rubello-tool clip: not built yet.
#include "arguments.h"
#include "commands.h"

namespace rubello::tool {

int RunClipCommand(const Args&) { return Fail("the clip command is not available yet", 2); }

}  // namespace rubello::tool
