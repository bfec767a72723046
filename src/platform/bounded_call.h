// Runs a piece of work that may hang in the operating system for at most a given time.
#pragma once

#include <chrono>
#include <functional>

namespace rubello {

// Runs `work` on a thread of its own and waits at most `limit` for it (where no thread can
// start, it runs on the calling thread). True when it finished in time. Otherwise the caller goes on and the work is left to finish on its thread whenever
// it can, so it must hold nothing the caller may free: no references to the caller's objects.
// Used where the system can block without end, such as closing an audio device whose output
// no longer drains.
bool RunWithin(std::chrono::milliseconds limit, std::function<void()> work);

}  // namespace rubello
