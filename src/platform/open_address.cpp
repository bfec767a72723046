// Hands a web address to the desktop's default handler without a shell.
#include "platform/open_address.h"

#include "platform/child_process.h"

namespace rubello {

void ReapAddressOpeners() { ReapPrograms(); }

bool IsOpenableAddress(const std::string& address) {
    return !address.empty() && address.front() != '-' && address.find('\0') == std::string::npos;
}

bool SpawnAddressOpener(const std::string& address, const char* opener) {
    return IsOpenableAddress(address) && StartProgram({opener, address});
}

}  // namespace rubello
