// End-to-end tests of "rubello-tool options": showing and writing enciphered options files.
#include <gtest/gtest.h>

#include <string>

#include "common/settings_defaults.h"
#include "graphics/encrypted_file.h"
#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

// A text with blocks, a comment, a list, a list block and an escaped string, and the text the
// game writes for it.
const std::string Text =
    "Game = { // settings\n Options = { Level = 2  FastSpeed=0x3 }\n"
    " CurrGame={ Skins=[0 1  2] }\n Scores = { Table=\"1-1-2020\\tA\\\\\\t0\\t5\\n\" }\n}\n"
    "L = { [1 2] [3] }\nProtectString=\"\"\n";
// The game's form of Text: the comment is dropped, and blocks and keys are sorted (CurrGame,
// Options, Scores; FastSpeed before Level). Values stay as written, so 0x3 and the double space in
// the list survive. Nested blocks are indented with tabs, and the block of lists L is printed on
// one line.
const std::string Serialized =
    "Game = {\n\tCurrGame = {\n\t\tSkins=[0 1  2]\n\t}\n\tOptions = {\n\t\tFastSpeed=0x3\n"
    "\t\tLevel=2\n\t}\n\tScores = {\n\t\tTable=\"1-1-2020\\tA\\\\\\t0\\t5\\n\"\n\t}\n}\n"
    "L={[1 2][3]}\nProtectString=\"\"\n";

TEST(OptionsCommand, WritesTheSerializedTextAndShowsIt) {
    TempFolder dir;
    dir.Write("in.txt", Text);
    // A successful write prints nothing.
    ToolResult written = RunTool({"options", "write", dir.File("in.txt"), dir.File("sv.dat")}, dir);
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");

    // The file is the game's container under the game's own key.
    std::string plain;
    // SIZE_MAX lifts the size limit for this read; the deciphered text must equal Serialized
    // exactly.
    ASSERT_TRUE(ReadEncryptedFile(dir.File("sv.dat"), plain, defaults::OptionsFileKey, SIZE_MAX));
    EXPECT_EQ(plain, Serialized);

    // Show uses the default key and prints the stored text unchanged.
    ToolResult shown = RunTool({"options", "show", dir.File("sv.dat")}, dir);
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, Serialized);
    EXPECT_EQ(shown.err, "");
}

TEST(OptionsCommand, ShowsAnyTextOfAFileWrittenElsewhereUnderAGivenKey) {
    TempFolder dir;
    // Not even a configuration text: show prints the deciphered bytes as they are.
    const std::string plain = std::string("raw \0 bytes\r\nno final line feed", 31);
    ASSERT_TRUE(WriteEncryptedFile(dir.File("other.dat"), plain, "Key-0042"));
    ToolResult shown = RunTool({"options", "show", dir.File("other.dat"), "--key", "Key-0042"}, dir);
    EXPECT_EQ(shown.status, 0) << shown.err;
    // Show does not parse what it deciphers; the output is byte-for-byte the stored text, NUL and
    // CR included.
    EXPECT_EQ(shown.out, plain);

    // --key is accepted before the file names as well as after them.
    ToolResult written =
        RunTool({"options", "write", "--key", "Key-0042", dir.File("in.txt"), dir.File("new.dat")}, dir);
    EXPECT_EQ(written.status, 1);  // in.txt does not exist
    dir.Write("in.txt", "a=1\n");
    written =
        RunTool({"options", "write", "--key", "Key-0042", dir.File("in.txt"), dir.File("new.dat")}, dir);
    EXPECT_EQ(written.status, 0) << written.err;
    std::string back;
    // The new file reads back under the key given with --key.
    ASSERT_TRUE(ReadEncryptedFile(dir.File("new.dat"), back, "Key-0042", SIZE_MAX));
    EXPECT_EQ(back, "a=1\n");
}

TEST(OptionsCommand, RefusesUnreadableFilesWithOneErrorLine) {
    TempFolder dir;
    ASSERT_TRUE(WriteEncryptedFile(dir.File("good.dat"), "a=1\n", defaults::OptionsFileKey));
    const std::string good = dir.Read("good.dat");
    // Four bytes of text make a 12-byte file, so the container adds 8 bytes around the enciphered
    // text.
    ASSERT_EQ(good.size(), 12u);

    std::string damaged = good;
    // Flips bit 0x40 of byte 3.
    damaged[3] ^= 0x40;
    std::string badCrc = good;
    // Flips the lowest bit of the final byte.
    badCrc.back() ^= 1;
    ASSERT_TRUE(WriteEncryptedFile(dir.File("foreign.dat"), "a=1\n", "Foreign!"));
    dir.Write("damaged.dat", damaged);
    dir.Write("badcrc.dat", badCrc);
    // Three bytes, then one byte short of the full 12.
    dir.Write("short.dat", good.substr(0, 3));
    dir.Write("truncated.dat", good.substr(0, 11));
    dir.Write("empty.dat", "");

    // Each damaged, foreign-keyed, short, empty or missing file is refused the same way.
    for (const char* name : {"damaged.dat", "badcrc.dat", "foreign.dat", "short.dat", "truncated.dat",
                             "empty.dat", "missing.dat"}) {
        ToolResult r = RunTool({"options", "show", dir.File(name)}, dir);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(CountLines(r.err), 1) << name << ": " << r.err;
        // The one error line names the file it refers to.
        EXPECT_NE(r.err.find(name), std::string::npos) << r.err;
    }
}

TEST(OptionsCommand, RefusesATextThatDoesNotParseAndKeepsTheOldFile) {
    TempFolder dir;
    // An existing options file whose bytes must survive every failed write.
    ASSERT_TRUE(WriteEncryptedFile(dir.File("sv.dat"), "old=1\n", defaults::OptionsFileKey));
    const std::string before = dir.Read("sv.dat");
    // A surplus closing brace, a block closed on a last line without a line feed, and a line that
    // is not an assignment.
    for (const char* text : {"a=1\n}\n}\n", "Game = {\n x=1\n}", "a b\n"}) {
        dir.Write("in.txt", text);
        ToolResult r = RunTool({"options", "write", dir.File("in.txt"), dir.File("sv.dat")}, dir);
        EXPECT_EQ(r.status, 1) << text;
        EXPECT_EQ(CountLines(r.err), 1) << r.err;
        // The old file stays byte-for-byte as it was when the new text is refused.
        EXPECT_EQ(dir.Read("sv.dat"), before) << text;
    }
    // in.txt still holds the last bad text, so writing to a new name fails too and creates
    // nothing.
    ToolResult r = RunTool({"options", "write", dir.File("in.txt"), dir.File("new.dat")}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(dir.Exists("new.dat"));
}

TEST(OptionsCommand, RejectsBadCommandLines) {
    TempFolder dir;
    // Missing subcommand or arguments, an unknown subcommand, --key without a value, keys of 7 and
    // 9 characters, and an unknown option; each is status 2.
    const std::vector<std::vector<std::string>> cases = {{"options"},
                                                         {"options", "show"},
                                                         {"options", "show", "a", "b"},
                                                         {"options", "write", "a"},
                                                         {"options", "list", "a"},
                                                         {"options", "show", "a", "--key"},
                                                         {"options", "show", "a", "--key", "seven77"},
                                                         {"options", "show", "a", "--key", "nine99999"},
                                                         {"options", "show", "a", "--level", "1"}};
    for (const auto& args : cases) {
        ToolResult r = RunTool(args, dir);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(CountLines(r.err), 1) << r.err;
    }
}

}  // namespace
}  // namespace rubello::test
