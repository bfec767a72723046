// One copy of the game per state folder: a lock the kernel drops when its process ends, and a
// local socket through which a second start asks the running copy to show its window.
#pragma once

#include <string>

namespace rubello {

// The lock is an flock on "rubello.lock" in the state folder. It belongs to the open file, so
// it ends with the process however the process ends: there is never a stale lock to clear.
class InstanceLock {
public:
    enum class Result {
        Acquired,  // this process owns the folder now
        Held,      // another process owns it
        Failed,    // the lock file could not be opened (the folder cannot be created, ...)
    };

    static constexpr char LockFileName[] = "rubello.lock";

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock on `folder` (created when missing) without waiting.
    Result Acquire(const std::string& folder);
    // The owner: starts taking requests from later starts. False when the socket could not be
    // set up (later starts then only say that the game runs).
    bool Listen();
    // The owner, once a frame: true when a later start asked for the window since the last call.
    bool TakeRaiseRequest();
    // A later start: asks the copy that owns `folder` to bring its window to the front. False
    // when no copy listens there.
    static bool AskToRaise(const std::string& folder);

private:
    std::string folder;
    int lockFd = -1;
    int listenFd = -1;
};

}  // namespace rubello
