// Starting other programs through posix_spawn, never through a shell.
#include "platform/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>

// The process environment, handed unchanged to every child.
extern char** environ;

namespace rubello {

namespace {

// Pids started by StartProgram and not yet reaped; guarded by childrenLock.
std::mutex childrenLock;
std::vector<pid_t> children;

// Starts `command` with standard input from /dev/null and standard output to `output`
// (/dev/null when it is -1). The pid, or 0 when nothing started.
pid_t Spawn(const std::vector<std::string>& command, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The arguments are copied because posix_spawnp takes non-const char pointers; the pointer
    // array ends with the null that exec requires.
    std::vector<std::string> argv = command;
    std::vector<char*> pointers;
    pointers.reserve(argv.size() + 1);
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp searches the PATH when the program name has no slash.
    const int started = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return started == 0 ? pid : 0;
}

// Negative once the deadline has passed.
int64_t MsLeft(std::chrono::steady_clock::time_point end) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
}

}  // namespace

std::optional<std::string> RunForOutput(const std::vector<std::string>& command, std::chrono::milliseconds limit) {
    if (command.empty()) return std::nullopt;
    int pipeEnds[2];
    // O_CLOEXEC keeps both pipe ends out of the child except the copy made on its standard output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    // The parent must drop its write end at once: otherwise read never sees end of file while this
    // process still holds the pipe open.
    const pid_t pid = Spawn(command, pipeEnds[1]);
    ::close(pipeEnds[1]);
    if (pid == 0) {
        ::close(pipeEnds[0]);
        return std::nullopt;
    }
    std::string output;
    const auto end = std::chrono::steady_clock::now() + limit;
    bool open = true;
    while (open && MsLeft(end) > 0) {
        pollfd reader{pipeEnds[0], POLLIN, 0};
        // Waits only for the time left; a timeout or poll error ends reading with the pipe still
        // counted as open.
        if (::poll(&reader, 1, static_cast<int>(MsLeft(end))) <= 0) break;
        char buffer[512];
        const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
        if (got > 0) output.append(buffer, static_cast<size_t>(got));
        // Only data or an interrupted read keeps reading; end of file (0) or any other error stops
        // it.
        open = got > 0 || (got < 0 && errno == EINTR);
    }
    ::close(pipeEnds[0]);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && MsLeft(end) > 0) ::usleep(1000);
    // A child still running is killed and then waited for, so no zombie is left.
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return std::nullopt;
    }
    // Output that was cut off by the deadline is thrown away, as is any from a child that exited
    // by signal or with a nonzero status.
    if (open || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

void ReapPrograms() {
    std::lock_guard guard(childrenLock);
    // waitpid returns the pid once a child has ended and -1 when it is no longer a child; either
    // drops the entry, while 0 keeps a running one.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool StartProgram(const std::vector<std::string>& command) {
    ReapPrograms();
    if (command.empty()) return false;
    const pid_t pid = Spawn(command, -1);
    if (pid == 0) return false;
    std::lock_guard guard(childrenLock);
    children.push_back(pid);
    return true;
}

std::string ProgramFolder() {
    std::error_code error;
    // Linux's /proc link to the running executable; any error yields an empty string.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

}  // namespace rubello
