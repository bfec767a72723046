// SIGTERM, SIGHUP and SIGINT turned into a request the frame loop sees.
#include "platform/shutdown_signals.h"

#include <csignal>
#include <initializer_list>

namespace rubello {

namespace {

volatile std::sig_atomic_t signalled = 0;

void OnShutdownSignal(int) { signalled = 1; }

}  // namespace

void CatchShutdownSignals() {
    struct sigaction action {};
    action.sa_handler = OnShutdownSignal;
    sigemptyset(&action.sa_mask);
    // Reads and writes on other threads carry on; the frame loop's wait comes back early all
    // the same (poll is never restarted).
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

bool ShutdownSignalled() { return signalled != 0; }

void ClearShutdownSignal() { signalled = 0; }

}  // namespace rubello
