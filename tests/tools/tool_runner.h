// Runs the built rubello-tool as a separate process and captures what it prints.
#pragma once

#include <string>
#include <vector>

namespace rubello::test {

struct ToolResult {
    int status = -1;  // exit status; -1 when the tool did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

// A folder of its own below the test's temporary folder, removed with the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;  // empty when missing
    bool Exists(const std::string& name) const;

private:
    std::string dir;
};

// Runs the tool with `args`, standard input read from `input`; its output files are kept in
// `scratch`.
ToolResult RunTool(const std::vector<std::string>& args, const ScratchDir& scratch,
                   const std::string& input = "");

// Number of lines of a text ending in a line feed.
int CountLines(const std::string& text);

}  // namespace rubello::test
