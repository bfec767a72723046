// The page's form of open_address.h: an address opens in a new tab of the player's browser,
// without giving that tab a hold on this one.
#include "platform/open_address.h"

#include <emscripten.h>

namespace rubello {

namespace {

EM_JS(int, OpenInNewTab, (const char* address), {
    const opened = window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
    // With "noopener" browsers return null even when the tab opened.
    return opened === undefined ? 0 : 1;
});

}  // namespace

void ReapAddressOpeners() {}

bool IsOpenableAddress(const std::string& address) {
    return !address.empty() && address.front() != '-' && address.find('\0') == std::string::npos;
}

bool SpawnAddressOpener(const std::string& address, const char*) {
    return IsOpenableAddress(address) && OpenInNewTab(address.c_str()) != 0;
}

}  // namespace rubello
