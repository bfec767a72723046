// End-to-end tests of "rubello-tool scores list": ranking, ties, long lists and the level filter.
#include <gtest/gtest.h>

#include <string>

#include "common/settings_defaults.h"
#include "graphics/encrypted_file.h"
#include "persistence/OConfig.h"
#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

// Builds one table row as the game stores it, with date, name, level and score joined by tabs and
// ended by a line feed. For example, Line("1-1-2000", "Zed", "2", 7) gives
// "1-1-2000\tZed\t2\t7\n".
std::string Line(const std::string& date, const std::string& name, const std::string& level, int score) {
    return date + "\t" + name + "\t" + level + "\t" + std::to_string(score) + "\n";
}

// Writes an options file holding `table` as the game stores it.
void WriteTable(const TempFolder& dir, const std::string& name, const std::string& table,
                const char* key = defaults::OptionsFileKey) {
    // The tree holds a level option beside the table, so the file reads as a whole options file.
    // ASSERT_TRUE inside this void helper ends only the helper, so the calling test goes on even
    // when writing failed.
    OConfig tree;
    tree.SetInt("Game.Options.Level", 1);
    tree.SetString("Game.Scores.Table", table);
    tree.SetString("ProtectString", "");
    ASSERT_TRUE(WriteEncryptedFile(dir.File(name), tree.Serialize(), key));
}

TEST(ScoresCommand, ListsEveryEntryFromTheHighestScoreDown) {
    std::string table;
    // Twelve entries of one player and level: more than the game writes back, all listed.
    for (int i = 1; i <= 12; ++i) table += Line(std::to_string(i) + "-1-2021", "Ann", "0", i * 10);
    // Ties: of equal scores the one standing later in the text is listed first.
    table += Line("1-2-2021", "Tie1", "1", 50) + Line("2-2-2021", "Tie2", "1", 50) +
             Line("3-2-2021", "Tie3", "0", 50);
    // The listing below skips a row of two fields and a line holding only a carriage return. It
    // keeps a row with an empty name and level 7. The final row has no line feed.
    table += "broken\tline\n\r\n" + Line("4-2-2021", "", "7", -5) + "5-2-2021\tLast\t2\t1000";
    TempFolder dir;
    WriteTable(dir, "sv.dat", table);

    // Every printed row ends in a line feed, even the last input row, which had none.
    std::string expected = "5-2-2021\tLast\t2\t1000\n";
    for (int i = 12; i >= 6; --i) expected += Line(std::to_string(i) + "-1-2021", "Ann", "0", i * 10);
    // The four rows scored 50 come out in reverse text order, so Ann's fifth row, written first,
    // is listed last of them.
    expected += Line("3-2-2021", "Tie3", "0", 50) + Line("2-2-2021", "Tie2", "1", 50) +
                Line("1-2-2021", "Tie1", "1", 50) + Line("5-1-2021", "Ann", "0", 50);
    for (int i = 4; i >= 1; --i) expected += Line(std::to_string(i) + "-1-2021", "Ann", "0", i * 10);
    expected += Line("4-2-2021", "", "7", -5);

    ToolResult all = RunTool({"scores", "list", dir.File("sv.dat")}, dir);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, expected);
    EXPECT_EQ(all.err, "");

    // Only level "0" rows remain, still in the order of the full listing. Tie1, Tie2, the level 2
    // row and the level 7 row drop out.
    std::string level0;
    for (int i = 12; i >= 6; --i) level0 += Line(std::to_string(i) + "-1-2021", "Ann", "0", i * 10);
    level0 += Line("3-2-2021", "Tie3", "0", 50) + Line("5-1-2021", "Ann", "0", 50);
    for (int i = 4; i >= 1; --i) level0 += Line(std::to_string(i) + "-1-2021", "Ann", "0", i * 10);
    ToolResult filtered = RunTool({"scores", "list", dir.File("sv.dat"), "--level", "0"}, dir);
    EXPECT_EQ(filtered.status, 0) << filtered.err;
    EXPECT_EQ(filtered.out, level0);

    // The option stands before the path here, so both places are accepted. No row has level 9, and
    // an empty listing still exits with 0.
    ToolResult none = RunTool({"scores", "list", "--level", "9", dir.File("sv.dat")}, dir);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "");
}

TEST(ScoresCommand, HandlesFilesWithoutATableAndOtherKeys) {
    TempFolder dir;
    ASSERT_TRUE(WriteEncryptedFile(dir.File("none.dat"), "Game = {\n\tOptions = {\n\t\tLevel=0\n\t}\n}\n",
                                   defaults::OptionsFileKey));
    // A file with no scores table is no error: status 0 and no output.
    ToolResult empty = RunTool({"scores", "list", dir.File("none.dat")}, dir);
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_EQ(empty.out, "");

    WriteTable(dir, "keyed.dat", Line("1-1-2000", "Zed", "2", 7), "Other-K1");
    ToolResult keyed = RunTool({"scores", "list", dir.File("keyed.dat"), "--key", "Other-K1"}, dir);
    EXPECT_EQ(keyed.status, 0) << keyed.err;
    EXPECT_EQ(keyed.out, Line("1-1-2000", "Zed", "2", 7));
}

TEST(ScoresCommand, RefusesDamagedForeignAndUnparsableFiles) {
    TempFolder dir;
    WriteTable(dir, "foreign.dat", Line("1-1-2000", "Zed", "2", 7), "Other-K1");
    std::string damaged = dir.Read("foreign.dat");
    // Flipping one bit in the middle of the encrypted bytes makes the damaged file.
    damaged[damaged.size() / 2] ^= 0x01;
    dir.Write("damaged.dat", damaged);
    ASSERT_TRUE(WriteEncryptedFile(dir.File("unparsable.dat"),
                                   "Game = {\n\tScores = {\n\t\tTable=\"1\\t2\\t0\\t3\"\n\t}\n}",
                                   defaults::OptionsFileKey));
    // missing.dat is never written. Each refusal exits with 1, prints nothing on standard output
    // and exactly one line on standard error.
    for (const char* name : {"foreign.dat", "damaged.dat", "unparsable.dat", "missing.dat"}) {
        ToolResult r = RunTool({"scores", "list", dir.File(name)}, dir);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(CountLines(r.err), 1) << r.err;
    }
    // Usage errors exit with 2: no subcommand, list without a file, an unknown subcommand, and
    // --level without a value.
    for (const auto& args : {std::vector<std::string>{"scores"},
                             {"scores", "list"},
                             {"scores", "show", "x"},
                             {"scores", "list", "x", "--level"}}) {
        EXPECT_EQ(RunTool(args, dir).status, 2) << args.back();
    }
}

}  // namespace
}  // namespace rubello::test
