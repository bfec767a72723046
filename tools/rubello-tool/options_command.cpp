// rubello-tool options: not built yet.
#include "arguments.h"
#include "commands.h"

namespace rubello::tool {

int RunOptionsCommand(const Args&) { return Fail("the options command is not available yet", 2); }

}  // namespace rubello::tool
