// SIGTERM, SIGHUP and SIGINT turned into a request the frame loop sees, so that the program
// ends through its normal shutdown on the window thread instead of dying where it stands.
#pragma once

namespace rubello {

// Installs the handlers (idempotent). The handler only records the signal: everything else
// happens when the window thread next looks.
void CatchShutdownSignals();

// True from the first caught signal on.
bool ShutdownSignalled();

// Forgets a caught signal (tests that raise one).
void ClearShutdownSignal();

}  // namespace rubello
