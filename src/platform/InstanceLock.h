// One copy of the game per state folder: a local socket named after the folder, which the kernel
// drops when its process ends, and through which a second start asks the running copy to show
// its window.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace rubello {

// The guard is a listening socket in the abstract namespace, named after the user and the
// folder's canonical path. It needs no file, so it holds on a folder the player cannot write
// (or one deleted while the game runs), and it ends with the process however the process ends:
// there is never a stale lock to clear. Where the folder is writable an flock on "rubello.lock"
// also keeps out a copy of another user sharing the folder.
class InstanceLock {
public:
    enum class Result {
        Acquired,  // this process owns the folder now
        Held,      // another process owns it
        Failed,    // no socket could be made (the game then runs unguarded)
    };

    // What a later start learnt from the copy that owns its folder.
    enum class Answer {
        Raised,     // the copy runs its window and was asked to bring it to the front
        NoWindow,   // the copy took the folder but has not shown a window (yet)
        NobodyHome, // no copy of this user listens for the folder
    };

    static constexpr char LockFileName[] = "rubello.lock";
    // How long a later start waits for the owner's answer: the owner answers from its frame
    // loop, so only a copy still loading (or stuck before its window) takes longer.
    static constexpr std::chrono::milliseconds AnswerWait{5000};

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes `folder` without waiting and starts taking requests from later starts (they wait in
    // the socket's queue until TakeRaiseRequest). The folder is created when missing and
    // possible; it need not exist or be writable.
    Result Acquire(const std::string& folder);
    // The owner, once a frame: answers every later start that asked since the last call, and
    // returns true when one did.
    bool TakeRaiseRequest();
    // Watches for requests on a thread of its own, which calls `notify` when one waits, so that
    // the owner need not poll: `RequestWaiting` then holds until TakeRaiseRequest. False (no
    // thread) without a held folder or where the thread cannot start. The watch ends with the
    // hold or StopWatching, which waits for the thread.
    bool WatchRequests(std::function<void()> notify);
    bool RequestWaiting() const { return requestWaiting.load(); }
    void StopWatching();
    // A later start: asks the copy that owns `folder` to bring its window to the front, waiting
    // at most `wait` for its answer.
    static Answer AskToRaise(const std::string& folder, std::chrono::milliseconds wait = AnswerWait);

private:
    void Release();
    void Watch(const std::function<void()>& notify);
    void ClosePipe();

    int lockFd = -1;
    int listenFd = -1;
    // The watch: a pipe whose write ends it, and the request flag the thread raises and
    // TakeRaiseRequest lowers.
    int stopPipe[2] = {-1, -1};
    std::thread watcher;
    std::mutex mutex;
    std::condition_variable taken;
    std::atomic<bool> requestWaiting{false};
    bool stopping = false;
};

}  // namespace rubello
