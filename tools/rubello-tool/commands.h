// The subcommands of rubello-tool. Each takes the arguments after its name and returns the
// exit status; errors are one line on standard error.
#pragma once

#include <string>
#include <vector>

namespace rubello::tool {

using Args = std::vector<std::string>;

int RunOptionsCommand(const Args& args);
int RunConfigCommand(const Args& args);
int RunScoresCommand(const Args& args);
int RunClipCommand(const Args& args);
int RunScriptCommand(const Args& args);
int RunReplayCommand(const Args& args);
int RunStatsCommand(const Args& args);

}  // namespace rubello::tool
