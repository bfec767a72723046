// rubello-tool scores: not built yet.
#include "arguments.h"
#include "commands.h"

namespace rubello::tool {

int RunScoresCommand(const Args&) { return Fail("the scores command is not available yet", 2); }

}  // namespace rubello::tool
