// Hands a web address to the desktop's default handler without a shell.
#pragma once

#include <string>

namespace rubello {

// False for what could be read as an option (leading '-'), an empty address and one with a NUL.
bool IsOpenableAddress(const std::string& address);

// Starts `opener` (normally "xdg-open") with the address as its only argument. The address is
// never interpreted by a shell; one that could be read as an option (leading '-') or is empty is
// refused. Finished openers from earlier calls are reaped here. False when nothing started.
bool SpawnAddressOpener(const std::string& address, const char* opener = "xdg-open");

// Reaps openers that have finished, without waiting.
void ReapAddressOpeners();

}  // namespace rubello
