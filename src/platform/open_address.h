// Hands a web address to the desktop's default handler without a shell.
#pragma once

#include <string>

namespace rubello {

// False for what could be read as an option (leading '-'), an empty address and one with a NUL.
bool IsOpenableAddress(const std::string& address);

// Starts `opener` (normally "xdg-open") with the address as its only argument, as StartProgram
// starts a program. The address is never interpreted by a shell; one that could be read as an
// option (leading '-') or is empty is refused. False when nothing started.
bool SpawnAddressOpener(const std::string& address, const char* opener = "xdg-open");

// Reaps openers (and other started programs) that have finished, without waiting.
void ReapAddressOpeners();

}  // namespace rubello
