// Hands a web address to the desktop's default handler without a shell.
#include "platform/open_address.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <mutex>
#include <vector>

extern char** environ;

namespace rubello {

namespace {

std::mutex childrenLock;
std::vector<pid_t> children;

}  // namespace

void ReapAddressOpeners() {
    std::lock_guard guard(childrenLock);
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool IsOpenableAddress(const std::string& address) {
    return !address.empty() && address.front() != '-' && address.find('\0') == std::string::npos;
}

bool SpawnAddressOpener(const std::string& address, const char* opener) {
    ReapAddressOpeners();
    if (!IsOpenableAddress(address)) return false;
    std::string program = opener;
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    std::lock_guard guard(childrenLock);
    children.push_back(pid);
    return true;
}

}  // namespace rubello
