// Runs the built rubello-tool as a separate process and captures what it prints.
#include "tools/tool_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// The child process is started with this process's own environment.
extern char** environ;

namespace rubello::test {

// The child's standard input, output and error are files in the scratch folder. Output files are
// truncated on each run, so out and err hold only this run's text once it has ended.
ToolResult RunTool(const std::vector<std::string>& args, const TempFolder& scratch,
                   const std::string& input) {
    scratch.Write(".stdin", input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, scratch.File(".stdin").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, scratch.File(".stdout").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, scratch.File(".stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);

    std::vector<std::string> words = {RUBELLO_TOOL};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers point into words, which outlives the spawn. data() needs non-const strings
    // here.
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    ToolResult result;
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, RUBELLO_TOOL, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // When the tool cannot be started or waited for, status stays -1 and out and err stay empty.
    if (spawned != 0) return result;
    int status = 0;
    // waitpid is retried when a signal interrupts it.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return result;
    }
    // Output is read back even when no exit status was recorded.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.out = scratch.Read(".stdout");
    result.err = scratch.Read(".stderr");
    return result;
}

// Counts line feeds only, so "a\nb" counts as 1 and "a\nb\n" as 2.
int CountLines(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace rubello::test
