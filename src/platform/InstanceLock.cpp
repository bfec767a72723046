// One copy of the game per state folder: the lock file and the raise requests.
#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace rubello {

namespace {

// The socket lives in the abstract namespace, so it needs no file and leaves none behind; its
// name is made from the user and the folder's canonical path, so each folder has its own.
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

}  // namespace

InstanceLock::~InstanceLock() {
    if (listenFd >= 0) ::close(listenFd);
    if (lockFd >= 0) ::close(lockFd);
}

InstanceLock::Result InstanceLock::Acquire(const std::string& lockFolder) {
    folder = lockFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (std::filesystem::path(folder) / LockFileName).string();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held ? Result::Held : Result::Failed;
    }
    lockFd = fd;
    return Result::Acquired;
}

bool InstanceLock::Listen() {
    if (lockFd < 0 || listenFd >= 0) return listenFd >= 0;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(folder, length);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(fd, 4) != 0) {
        ::close(fd);
        return false;
    }
    listenFd = fd;
    return true;
}

bool InstanceLock::TakeRaiseRequest() {
    if (listenFd < 0) return false;
    bool asked = false;
    for (;;) {
        const int client = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        // A connection is the request: nothing is read from it. Anyone may reach an abstract
        // socket, so only the player's own processes are heard.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid()) asked = true;
        ::close(client);
    }
    return asked;
}

bool InstanceLock::AskToRaise(const std::string& folder) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    socklen_t length = 0;
    const sockaddr_un address = SocketAddress(folder, length);
    const bool reached = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return reached;
}

}  // namespace rubello
