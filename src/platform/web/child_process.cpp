// The page's form of child_process.h: a page starts no other programs.
#include "platform/child_process.h"

namespace rubello {

std::optional<std::string> RunForOutput(const std::vector<std::string>&, std::chrono::milliseconds) {
    return std::nullopt;
}

bool StartProgram(const std::vector<std::string>&) { return false; }

std::string ProgramFolder() { return {}; }

}  // namespace rubello
