// Small helpers for the tool's command lines: "--name VALUE" options and positional words.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace rubello::tool {

// Splits arguments into positional words and "--name VALUE" options. `valueOptions` lists the
// option names that take a value; any other word starting with "--" is an error.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::vector<std::pair<std::string, std::string>> options;
    std::string error;  // empty when the arguments were understood

    std::optional<std::string> Option(const std::string& name) const;
};

ParsedArgs ParseArgs(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions);

// Prints "rubello-tool: MESSAGE" on standard error and returns `status`.
int Fail(const std::string& message, int status = 1);

}  // namespace rubello::tool
