// Runs the built rubello-tool as a separate process and captures what it prints.
#pragma once

#include <string>
#include <vector>

#include "temp_folder.h"

namespace rubello::test {

struct ToolResult {
    int status = -1;  // exit status; -1 when the tool did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// The tests' scratch folder: a folder of their own, removed with everything in it.
using rubello::testing::TempFolder;

// Runs the tool with `args`, standard input read from `input`; its output files are kept in
// `scratch`.
ToolResult RunTool(const std::vector<std::string>& args, const TempFolder& scratch,
                   const std::string& input = "");

// Number of lines of a text ending in a line feed.
int CountLines(const std::string& text);

}  // namespace rubello::test
