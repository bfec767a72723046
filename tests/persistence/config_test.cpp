// Tests of the configuration tree: its text format both ways and the typed accessors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/OConfig.h"

namespace rubello {
namespace {

using namespace std::string_literals;

struct ParseCase {
    std::string text;
    bool ok;
    std::string serialized;
};

class ParseTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTable, ParsesAndSerializes) {
    const ParseCase& c = GetParam();
    OConfig tree;
    EXPECT_EQ(tree.Parse(c.text), c.ok);
    EXPECT_EQ(tree.Serialize(), c.serialized);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Texts, ParseTable, ::testing::Values(
    // Nothing, blanks only, comments only.
    ParseCase{"", true, ""},
    ParseCase{" \t\r\n", true, ""},
    ParseCase{"// only\n", true, ""},
    ParseCase{"// no line feed", true, ""},
    // Plain values of each form; the last statement may end the text when it stored a value.
    ParseCase{"a=5", true, "a=5\n"},
    ParseCase{"a = -12 b=\"x y\" c=[1  2\n3]\n", true, "a=-12\nb=\"x y\"\nc=[1  2\n3]\n"},
    ParseCase{"k=\"unterminated", true, "k=\"unterminated\"\n"},
    ParseCase{"k=[1 2", true, "k=[1 2]\n"},
    // An escaped backslash does not hide the quote after it; an escaped quote does.
    ParseCase{"s=\"x\\\\\" t=1\n", true, "s=\"x\\\\\"\nt=1\n"},
    ParseCase{"s=\"a\\\"b\" t=1\n", true, "s=\"a\\\"b\"\nt=1\n"},
    // A bare value ends at a blank or a "}"; a "}" directly after a value closes the block.
    ParseCase{"A = {\n x=1}\n y=2\n", true, "A = {\n\tx=1\n}\ny=2\n"},
    // Blocks, nested, with a trailing comment on an inner line.
    ParseCase{"A = {\n\tB = {\n\t\tx=1 // note\n\t}\n}\n", true, "A = {\n\tB = {\n\t\tx=1\n\t}\n}\n"},
    // A dotted name stores a dotted key; a block left open is not an error.
    ParseCase{"a.b=1\n", true, "a = {\n\tb=1\n}\n"},
    ParseCase{"A = {\n x=1\n", true, "A = {\n\tx=1\n}\n"},
    // Closing a block named with a dot removes only its last component.
    ParseCase{"a.b = {\n}\nx=1\n}\ny=2\n", true, "a = {\n\tx=1\n}\ny=2\n"},
    // "}" is a name of its own only when read first: "a}" is one name.
    ParseCase{"a}=1\n", true, "a}=1\n"},
    // List blocks keep their segments and drop what stands between them.
    ParseCase{"L = { [1 2] // c\n junk [3]\n}\n", true, "L={[1 2][3]}\n"},
    // An empty name (an "=" where a name should start) ends the reading.
    ParseCase{"a=1\n=2\nb=3\n", true, "a=1\n"},
    // The last character is never skipped as a blank, so a value may be empty before it.
    ParseCase{"a= ", true, "a=\n"},
    ParseCase{"a = // c\n", true, "a=\n"},
    ParseCase{"A = { // c\n", true, ""},
    // Syntax errors keep what was read before them.
    ParseCase{"}\n", false, ""},
    ParseCase{"a=1\nb", false, "a=1\n"},
    ParseCase{"a=1\nb c=2\n", false, "a=1\n"},
    ParseCase{"a=", false, ""},
    ParseCase{"A = {", false, ""},
    ParseCase{"a = // c", false, ""},
    ParseCase{"A = { // c", false, ""},
    ParseCase{"A = {\n x=1\n}", false, "A = {\n\tx=1\n}\n"},
    ParseCase{"a=1 x=}", false, "a=1\nx=\n"},
    ParseCase{"L = {[1]}", false, ""},
    ParseCase{"L = {[1] [2", false, ""},
    // Reading stops at the first NUL byte.
    ParseCase{"a=1\n\0b=2\n"s, true, "a=1\n"}));
// clang-format on

TEST(OConfigSerialize, OpensEachBlockOnceAndClosesInOrder) {
    OConfig tree;
    tree.SetInt("A.B.x", 1);
    tree.SetString("A.B.y", "s");
    tree.SetIntArray("A.c", std::vector<int>{1, 2});
    tree.SetInt("Z", 5);
    tree.SetInt("A.a2", 3);
    tree.SetInt("C.k", 4);
    const std::string text =
        "A = {\n\tB = {\n\t\tx=1\n\t\ty=\"s\"\n\t}\n\ta2=3\n\tc=[1 2]\n}\n"
        "C = {\n\tk=4\n}\nZ=5\n";
    EXPECT_EQ(tree.Serialize(), text);

    OConfig back;
    ASSERT_TRUE(back.Parse(text));
    EXPECT_EQ(back.GetEntries(), tree.GetEntries());
}

TEST(OConfigSerialize, OrdersKeysByteByByte) {
    OConfig tree;
    tree.SetInt("b", 1);
    tree.SetInt("B", 2);
    tree.SetInt("\xE9", 3);
    tree.SetInt("a.b", 4);
    tree.SetInt("a", 5);
    EXPECT_EQ(tree.Serialize(), "B=2\na=5\na = {\n\tb=4\n}\nb=1\n\xE9=3\n");
}

TEST(OConfigGetInt, ConvertsTheStoredText) {
    const std::vector<std::pair<std::string, int>> cases = {{"12", 12},
                                                            {"-1", -1},
                                                            {"0x1F", 31},
                                                            {"0xff", 255},
                                                            {"0xFFFFFFFF", -1},
                                                            {"0x", 42},
                                                            {"0xg", 42},
                                                            {"0x-1", 42},
                                                            {"0x0", 0},
                                                            {"12abc", 12},
                                                            {"abc", 0},
                                                            {"\"5\"", 0},
                                                            {" +7", 7},
                                                            {"0X1F", 0},
                                                            {"99999999999", 2147483647},
                                                            {"-99999999999", -2147483647 - 1}};
    for (const auto& [stored, expected] : cases) {
        OConfig tree;
        ASSERT_TRUE(tree.Parse("k=" + stored + "\n")) << stored;
        EXPECT_EQ(tree.GetInt("k", 42), expected) << stored;
    }
    OConfig tree;
    EXPECT_EQ(tree.GetInt("absent", 42), 42);
    tree.SetInt("k", -2147483647 - 1);
    EXPECT_EQ(tree.GetInt("k", 0), -2147483647 - 1);
}

TEST(OConfigString, EscapesAndUnescapes) {
    OConfig tree;
    tree.SetString("k", "a\"b\\");
    EXPECT_EQ(tree.GetEntries().at("k"), "\"a\\\"b\\\\\"");
    EXPECT_EQ(tree.GetString("k", ""), "a\"b\\");

    tree.SetString("k", "tab\there\nnul\0cr\r"s);
    EXPECT_EQ(tree.GetEntries().at("k"), "\"tab\\there\\nnul\\0cr\r\"");

    // Unknown escapes and a backslash standing last stay plain backslashes (the quote missing
    // at the end of the text is added by the reader).
    ASSERT_TRUE(tree.Parse("n=12345\nk=\"a\\qb\\"));
    EXPECT_EQ(tree.GetString("k", "d"), "a\\qb\\");
    EXPECT_EQ(tree.GetString("n", "d"), "234");
    EXPECT_EQ(tree.GetString("absent", "d"), "d");
}

TEST(OConfigString, EveryValueRoundTripsThroughTheText) {
    const std::vector<std::string> values = {"",
                                             "plain",
                                             "\\",
                                             "\\\\",
                                             "ends in backslash\\",
                                             "\"",
                                             "\\\"",
                                             "a\\\"b\\",
                                             "x}y = {",
                                             "// not a comment",
                                             "[1 2]",
                                             "line\nfeed\r\n\ttab",
                                             "nul\0inside"s,
                                             std::string(1, '\xFF')};
    OConfig tree;
    for (size_t i = 0; i < values.size(); ++i) tree.SetString("S.v" + std::to_string(i), values[i]);
    OConfig back;
    ASSERT_TRUE(back.Parse(tree.Serialize()));
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(back.GetString("S.v" + std::to_string(i), "?"), values[i]) << i;
    }
}

TEST(OConfigIntArray, ReadsAndWritesLists) {
    OConfig tree;
    ASSERT_TRUE(tree.Parse("a=[1  2   3]\nb=[]\nc=[ -4 x 7abc ]\nd=[1,2,,3]\ne=5\n"));
    EXPECT_EQ(tree.GetIntArray("a"), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(tree.GetIntArray("b").empty());
    EXPECT_EQ(tree.GetIntArray("c"), (std::vector<int>{-4, 0, 7}));
    EXPECT_EQ(tree.GetIntArray("d", ','), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(tree.GetIntArray("e").empty());  // the one digit is taken as a bracket
    EXPECT_TRUE(tree.GetIntArray("absent").empty());

    const std::vector<int> values = {0, -1, 2147483647, 5};
    tree.SetIntArray("a", values);
    EXPECT_EQ(tree.GetEntries().at("a"), "[0 -1 2147483647 5]");
    EXPECT_EQ(tree.GetIntArray("a"), values);
    tree.SetIntArray("a", values, ',');
    EXPECT_EQ(tree.GetEntries().at("a"), "[0,-1,2147483647,5]");
}

TEST(OConfigParse, ReplacesTheWholeContent) {
    OConfig tree;
    tree.SetInt("old", 1);
    ASSERT_TRUE(tree.Parse("new=2\n"));
    EXPECT_EQ(tree.Serialize(), "new=2\n");
    tree.SetInt("new", 3);
    tree.SetInt("more", 4);
    EXPECT_EQ(tree.Serialize(), "more=4\nnew=3\n");
}

}  // namespace
}  // namespace rubello
