// End-to-end tests of "rubello-tool config check": the serialized tree and the exit status.
#include <gtest/gtest.h>

#include <string>

#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

// One input text, the exit status it should give, and the exact text printed to standard output.
struct CheckCase {
    std::string text;
    int status;
    std::string out;
};

TEST(ConfigCommand, PrintsTheSerializedTreeAndTellsWhetherTheTextParsed) {
    // Output lists blocks and keys sorted by name (A before B, x before y) and turns "A.k" into a
    // block A holding k. A block left open at the end of the text still parses. A stray "}" or a
    // last line without a line feed is an error after printing what came before. The text ends at
    // a NUL byte, so the "}" behind it is never seen.
    const CheckCase cases[] = {
        {"", 0, ""},
        {"// nothing\n", 0, ""},
        {"B = { y=2 // c\n x=\"q\\\\\" }\nA.k=[1 2]\n", 0,
         "A = {\n\tk=[1 2]\n}\nB = {\n\tx=\"q\\\\\"\n\ty=2\n}\n"},
        {"A = {\n x=1\n", 0, "A = {\n\tx=1\n}\n"},
        // Syntax errors still print what was read before them.
        {"a=1\n}\n", 1, "a=1\n"},
        {"A = {\n x=1\n}", 1, "A = {\n\tx=1\n}\n"},
        {"a=1\nb", 1, "a=1\n"},
        {std::string("a=1\n\0}\n", 7), 0, "a=1\n"},
    };
    // One folder serves every case; in.txt is overwritten each time.
    TempFolder dir;
    for (const CheckCase& c : cases) {
        dir.Write("in.txt", c.text);
        ToolResult fromFile = RunTool({"config", "check", dir.File("in.txt")}, dir);
        EXPECT_EQ(fromFile.status, c.status) << c.text;
        EXPECT_EQ(fromFile.out, c.out) << c.text;
        // Success writes nothing to standard error, and each failure writes exactly one line, so
        // the line count equals the status.
        EXPECT_EQ(CountLines(fromFile.err), c.status) << fromFile.err;

        // The same text given on standard input must give the same status and output as the file.
        ToolResult fromInput = RunTool({"config", "check"}, dir, c.text);
        EXPECT_EQ(fromInput.status, c.status) << c.text;
        EXPECT_EQ(fromInput.out, c.out) << c.text;
    }
}

// A missing file is an input error (1); malformed commands are usage errors (2).
TEST(ConfigCommand, ReportsAMissingFileAndBadCommandLines) {
    TempFolder dir;
    ToolResult missing = RunTool({"config", "check", dir.File("missing.txt")}, dir);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(CountLines(missing.err), 1);

    // No subcommand, an unknown one, two input files, and a --key that config check does not
    // accept.
    for (const auto& args : {std::vector<std::string>{"config"},
                             {"config", "show"},
                             {"config", "check", "a", "b"},
                             {"config", "check", "--key", "x"}}) {
        ToolResult r = RunTool(args, dir);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(CountLines(r.err), 1);
    }
}

}  // namespace
}  // namespace rubello::test
