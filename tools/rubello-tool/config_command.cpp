// rubello-tool config: not built yet.
#include "arguments.h"
#include "commands.h"

namespace rubello::tool {

int RunConfigCommand(const Args&) { return Fail("the config command is not available yet", 2); }

}  // namespace rubello::tool
