// Every file rubello-tool reads is refused above its size limit, unread, with one line and exit 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

TEST(ToolFileLimits, OversizedInputsAreRefusedOnOneLine) {
    TempFolder dir;
    // Sparse: 200 MB on paper, nothing on disk, and nothing for the tool to read in time.
    dir.Write("big", "Game = { }\n");
    // Enlarges the file to 200u << 20 = 209715200 bytes without writing them. That is above the
    // largest limit below, 67108864.
    std::filesystem::resize_file(dir.File("big"), 200u << 20);
    const std::string big = dir.File("big");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The limits in the messages are 1 << 20 for options, scores and config, 64 << 20 for clip, 16
    // << 20 for replay and 4 << 20 for run-script. Replay and run-script word their messages
    // differently.
    const Case cases[] = {
        {{"options", "show", big}, big + ": cannot read the file (larger than 1048576 bytes)"},
        {{"options", "write", big, dir.File("sv.dat")},
         big + ": cannot read the file (larger than 1048576 bytes)"},
        {{"scores", "list", big}, big + ": cannot read the file (larger than 1048576 bytes)"},
        {{"config", "check", big}, big + ": cannot read the file (larger than 1048576 bytes)"},
        {{"clip", "info", big}, big + ": cannot read the file (larger than 67108864 bytes)"},
        {{"clip", "build", big, dir.File("out.clp")},
         big + ": cannot read the file (larger than 67108864 bytes)"},
        {{"replay", "verify", big}, big + ": not a game file: larger than 16777216 bytes"},
        {{"run-script", big, "--out", dir.File("out")},
         "cannot read " + big + " (larger than 4194304 bytes)"},
    };
    for (const Case& c : cases) {
        ToolResult result = RunTool(c.args, dir);
        EXPECT_EQ(result.status, 1) << c.args[0];
        // The whole standard error output is compared, including the "rubello-tool: " prefix and
        // the single line feed.
        EXPECT_EQ(result.err, "rubello-tool: " + c.message + "\n") << c.args[0];
        EXPECT_EQ(result.out, "") << c.args[0];
    }
    // Commands that would write refuse before creating their output file.
    EXPECT_FALSE(dir.Exists("sv.dat"));
    EXPECT_FALSE(dir.Exists("out.clp"));
}

TEST(ToolFileLimits, StandardInputIsBoundedLikeAFile) {
    TempFolder dir;
    // 1048577 bytes on standard input, one past the config limit, gets the same refusal with
    // "standard input" as the name.
    ToolResult result = RunTool({"config", "check"}, dir, std::string((1u << 20) + 1, ' '));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "rubello-tool: standard input: cannot read the file (larger than 1048576 bytes)\n");
}

}  // namespace
}  // namespace rubello::test
