// Other programs started without a shell: one whose output is read, and ones left to run.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rubello {

// Runs `argv` (the program looked up on the PATH, each argument passed as it is) and returns
// what it wrote to standard output, when it ended with status 0 within `limit`; a program
// still running then is killed. Empty when it could not start, failed or took too long.
std::optional<std::string> RunForOutput(const std::vector<std::string>& argv, std::chrono::milliseconds limit);

// Starts `argv` (the program looked up on the PATH unless it names a path) to run on its own;
// its standard input and output are /dev/null. Finished programs from earlier calls are reaped
// here. False when nothing started.
bool StartProgram(const std::vector<std::string>& argv);

// Reaps the programs StartProgram started that have finished, without waiting.
void ReapPrograms();

// The folder the running program's file lies in; empty when it cannot be told.
std::string ProgramFolder();

}  // namespace rubello
