// rubello-tool run-script: the whole game on the headless platform, driven by a script.
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/ScriptedRun.h"
#include "app/input_script.h"
#include "arguments.h"
#include "commands.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "common/paths.h"
#include "platform/InstanceLock.h"
#include "platform/shutdown_signals.h"

namespace rubello::tool {

namespace {

// Reads at most MaxScriptFileSize bytes through ReadWholeFile and copies them unchanged into the
// string; on failure `why` holds the reason and `text` is left as it was.
bool ReadText(const std::string& path, std::string& text, std::string& why) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, MaxScriptFileSize, &why)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// Points the program's data and state roots at the given folders.
bool SetFolder(const char* variable, const std::optional<std::string>& folder, std::string& error) {
    // An option that was not given leaves the variable as it is. The error_code overloads keep
    // filesystem failures from throwing, and a missing path fails the is_directory test. The
    // absolute path stays fixed if the working folder changes later.
    if (!folder) return true;
    std::error_code code;
    if (!std::filesystem::is_directory(*folder, code)) {
        error = "not a folder: " + *folder;
        return false;
    }
    setenv(variable, std::filesystem::absolute(*folder, code).string().c_str(), 1);
    return true;
}

}  // namespace

int RunScriptCommand(const Args& args) {
    const ParsedArgs parsed = ParseArgs(args, {"out", "home", "data"});
    if (!parsed.error.empty()) return Fail(parsed.error);
    if (parsed.positional.size() != 1) return Fail("usage: run-script SCRIPT --out DIR [--home DIR] [--data DIR]", 2);
    const std::optional<std::string> out = parsed.Option("out");
    if (!out) return Fail("run-script needs --out DIR", 2);

    const std::string& scriptPath = parsed.positional[0];
    std::string text;
    std::string why;
    if (!ReadText(scriptPath, text, why)) return Fail("cannot read " + scriptPath + " (" + why + ")");
    std::vector<ScriptStep> steps;
    std::string error;
    // A script that cannot be read or parsed fails here, before the output folder is created or
    // either variable is set.
    if (!ParseScript(text, steps, error)) return Fail(scriptPath + ": " + error);

    std::error_code code;
    // Creation errors are not checked here; the is_directory test below rejects a failed creation
    // or a path that is a file, and accepts a folder that already existed.
    std::filesystem::create_directories(*out, code);
    if (!std::filesystem::is_directory(*out, code)) return Fail("cannot create " + *out);
    if (!SetFolder("RUBELLO_HOME", parsed.Option("home"), error) ||
        !SetFolder("RUBELLO_DATA", parsed.Option("data"), error))
        return Fail(error);

    // The run plays on the state folder as the game does: never beside a running game.
    InstanceLock lock;
    // Only a Held result stops the run; the lock object lives until the function returns, so it
    // covers the whole run.
    if (lock.Acquire(StateRoot()) == InstanceLock::Result::Held)
        return Fail("the game is running on the state folder " + StateRoot() + "; close it or give another --home");
    CatchShutdownSignals();
    ScriptedRun run;
    const bool done = run.Run(steps, *out, error);
    // Signals are caught before the run starts, and a signalled stop is reported ahead of any
    // error from Run.
    if (ShutdownSignalled()) return Fail(scriptPath + ": stopped by a signal (the game was saved)");
    if (!done) return Fail(scriptPath + ": " + error);
    return 0;
}

}  // namespace rubello::tool
