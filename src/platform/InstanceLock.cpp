// One copy of the game per state folder: the folder's socket, its lock file and the raise requests.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/threading.h"

namespace rubello {

namespace {

// What the owner sends back to a later start: its window runs and was asked to the front.
constexpr char RaisedByte = 'R';

// The socket lives in the abstract namespace, so it needs no file and leaves none behind; its
// name is made from the user and the folder's canonical path, so each folder has its own and
// no other user can take the name of a player's folder.
sockaddr_un SocketAddress(const std::string& folder, socklen_t& length) {
    std::error_code error;
    std::string canonical = std::filesystem::weakly_canonical(folder, error).string();
    if (error) canonical = folder;
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : canonical) hash = (hash ^ c) * 1099511628211ull;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int written = std::snprintf(address.sun_path + 1, sizeof address.sun_path - 1, "rubello-%u-%016llx",
                                      static_cast<unsigned>(::getuid()), static_cast<unsigned long long>(hash));
    length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + written);
    return address;
}

// The flock of the lock file, where the folder can hold one: -1 when it cannot (a folder that
// is read-only or cannot be made), -2 when another process holds it.
int LockFile(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (std::filesystem::path(folder) / InstanceLock::LockFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? -2 : -1;
    }
    return fd;
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

void InstanceLock::Release() {
    StopWatching();
    if (listenFd >= 0) ::close(listenFd);
    if (lockFd >= 0) ::close(lockFd);
    listenFd = lockFd = -1;
}

InstanceLock::Result InstanceLock::Acquire(const std::string& folder) {
    Release();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return Result::Failed;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(folder, length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
        const bool held = errno == EADDRINUSE;
        ::close(fd);
        return held ? Result::Held : Result::Failed;
    }
    const int fileLock = LockFile(folder);
    if (fileLock == -2) {
        ::close(fd);
        return Result::Held;
    }
    listenFd = fd;
    lockFd = fileLock;
    return Result::Acquired;
}

bool InstanceLock::TakeRaiseRequest() {
    if (listenFd < 0) return false;
    bool asked = false;
    for (;;) {
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) break;
        // A connection is the request. Anyone may reach an abstract socket, so only the
        // player's own processes are heard (and answered).
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid()) {
            asked = true;
            [[maybe_unused]] const ssize_t sent = ::send(client, &RaisedByte, 1, MSG_NOSIGNAL);
        }
        ::close(client);
    }
    {
        const std::lock_guard<std::mutex> hold(mutex);
        requestWaiting = false;
    }
    taken.notify_all();
    return asked;
}

bool InstanceLock::WatchRequests(std::function<void()> notify) {
    if (listenFd < 0 || watcher.joinable() || !CanStartThreads()) return false;
    if (::pipe2(stopPipe, O_CLOEXEC) != 0) return false;
    stopping = false;
    try {
        watcher = std::thread([this, notify = std::move(notify)] { Watch(notify); });
    } catch (const std::system_error&) {
        ClosePipe();
        return false;
    }
    return true;
}

void InstanceLock::ClosePipe() {
    for (int& end : stopPipe) {
        ::close(end);
        end = -1;
    }
}

void InstanceLock::Watch(const std::function<void()>& notify) {
    // Shutdown signals belong to the frame loop, whose wait they end.
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    for (;;) {
        pollfd watched[2] = {{listenFd, POLLIN, 0}, {stopPipe[0], POLLIN, 0}};
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (watched[1].revents != 0) return;
        if ((watched[0].revents & POLLIN) == 0) continue;
        {
            const std::lock_guard<std::mutex> hold(mutex);
            requestWaiting = true;
        }
        notify();
        // The connection stays queued until the owner's frame takes it: wait for that rather
        // than see it again at once.
        std::unique_lock<std::mutex> hold(mutex);
        taken.wait(hold, [this] { return !requestWaiting || stopping; });
        if (stopping) return;
    }
}

void InstanceLock::StopWatching() {
    if (!watcher.joinable()) return;
    {
        const std::lock_guard<std::mutex> hold(mutex);
        stopping = true;
    }
    taken.notify_all();
    const char stop = 0;
    [[maybe_unused]] const ssize_t written = ::write(stopPipe[1], &stop, 1);
    watcher.join();
    ClosePipe();
    requestWaiting = false;
}

InstanceLock::Answer InstanceLock::AskToRaise(const std::string& folder, std::chrono::milliseconds wait) {
    // Non-blocking: a connect to an owner whose queue is full fails at once instead of
    // waiting for it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return Answer::NobodyHome;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(folder, length);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        const bool queueFull = errno == EAGAIN;
        ::close(fd);
        return queueFull ? Answer::NoWindow : Answer::NobodyHome;
    }
    // The owner answers from its frame loop; one that has not reached it leaves the request
    // waiting in its queue.
    pollfd readable{fd, POLLIN, 0};
    char answer = 0;
    const bool raised = ::poll(&readable, 1, static_cast<int>(wait.count())) == 1 &&
                        ::recv(fd, &answer, 1, 0) == 1 && answer == RaisedByte;
    ::close(fd);
    return raised ? Answer::Raised : Answer::NoWindow;
}

}  // namespace rubello
