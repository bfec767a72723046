// Tests of the high score table: reading and writing its text, ranking, ties and the limit
// of entries written per player and level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "persistence/TScoresTable.h"

namespace rubello {
namespace {

// The table as listed, highest score first, one "date|name|level|score" item per entry.
std::vector<std::string> Listing(const TScoresTable& table) {
    std::vector<std::string> items;
    for (auto it = table.entries.rbegin(); it != table.entries.rend(); ++it) {
        const TScoresTableRec& r = it->second;
        items.push_back(r.date + "|" + r.name + "|" + r.level + "|" + std::to_string(it->first));
    }
    return items;
}

std::string Line(const std::string& name, const std::string& level, int score) {
    return "1-2-2003\t" + name + "\t" + level + "\t" + std::to_string(score) + "\n";
}

TEST(TScoresTableParse, ReadsCompleteLinesAndIgnoresTheRest) {
    TScoresTable table;
    table.Parse(
        "5-2-2003\tAnn\t1\t550\r\n"
        "two\ttabs\t100\n"      // too few fields
        "a\tb\t0\t7\textra\n"   // too many
        "\t\t\t\n"              // empty fields, score 0
        "d\t\t2\t-30\n"         // empty name, negative score
        "d\tBob\t7\t  12abc\n"  // unknown level kept, score from the leading digits
        "d\tNoLf\t0\t99");      // last line without a line feed
    EXPECT_EQ(Listing(table), (std::vector<std::string>{"5-2-2003|Ann|1|550", "d|NoLf|0|99", "d|Bob|7|12",
                                                        "|||0", "d||2|-30"}));
}

TEST(TScoresTableParse, EmptyTextsAndSingleCharacters) {
    TScoresTable table;
    table.Parse("");
    EXPECT_TRUE(table.entries.empty());
    EXPECT_EQ(table.Serialize(), "");
    table.Parse("\n");
    table.Parse("x");
    EXPECT_TRUE(table.entries.empty());
    // A final tab still closes the line as its last character.
    table.Parse("d\tn\t0\t");
    EXPECT_EQ(Listing(table), (std::vector<std::string>{"d|n|0|0"}));
}

TEST(TScoresTableOrder, LatestOfEqualScoresIsListedFirstAndTiesFlipOnRereading) {
    TScoresTable table;
    ASSERT_TRUE(table.AddEntry("1-1-2020\tFirst\t0\t300"));
    ASSERT_TRUE(table.AddEntry("2-1-2020\tSecond\t0\t300"));
    ASSERT_TRUE(table.AddEntry("3-1-2020\tLow\t0\t100"));
    ASSERT_TRUE(table.AddEntry("4-1-2020\tHigh\t0\t900"));
    EXPECT_EQ(Listing(table), (std::vector<std::string>{"4-1-2020|High|0|900", "2-1-2020|Second|0|300",
                                                        "1-1-2020|First|0|300", "3-1-2020|Low|0|100"}));
    const std::string text = table.Serialize();
    EXPECT_EQ(text,
              "4-1-2020\tHigh\t0\t900\n2-1-2020\tSecond\t0\t300\n"
              "1-1-2020\tFirst\t0\t300\n3-1-2020\tLow\t0\t100\n");

    TScoresTable reread;
    reread.Parse(text);
    EXPECT_EQ(Listing(reread), (std::vector<std::string>{"4-1-2020|High|0|900", "1-1-2020|First|0|300",
                                                         "2-1-2020|Second|0|300", "3-1-2020|Low|0|100"}));
}

TEST(TScoresTableSerialize, WritesTheTenBestPerPlayerAndLevel) {
    TScoresTable table;
    for (int score = 10; score <= 110; score += 10) table.Parse(Line("Ann", "0", score));
    table.Parse(Line("Ann", "1", 5));
    table.Parse(Line("Bob", "0", 1));
    // Ties at the cut: twelve equal scores keep the ten listed first.
    for (int i = 0; i < 12; ++i) table.AddEntry("d" + std::to_string(i) + "\tTie\t2\t50");
    EXPECT_EQ(table.entries.size(), 25u);

    TScoresTable written;
    written.Parse(table.Serialize());
    std::vector<std::string> expected;
    for (int score = 110; score >= 20; score -= 10)
        expected.push_back("1-2-2003|Ann|0|" + std::to_string(score));
    for (int i = 2; i < 12; ++i) expected.push_back("d" + std::to_string(i) + "|Tie|2|50");
    expected.push_back("1-2-2003|Ann|1|5");
    expected.push_back("1-2-2003|Bob|0|1");
    std::vector<std::string> listing = Listing(written);
    std::sort(listing.begin(), listing.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing, expected);
    // Writing does not shrink the table in memory.
    EXPECT_EQ(table.entries.size(), 25u);
}

TEST(TScoresTableSerialize, CountsNameAndLevelAsTwoFields) {
    // "Ann1" at level "0" and "Ann" at level "10" are different players' lists.
    TScoresTable table;
    for (int i = 0; i < 10; ++i) table.Parse(Line("Ann1", "0", 100 + i));
    table.Parse(Line("Ann", "10", 50));
    EXPECT_NE(table.Serialize().find("\tAnn\t10\t50\n"), std::string::npos);
}

TEST(TScoresTableAddEntry, TakesOneLineWithExactlyThreeTabs) {
    TScoresTable table;
    EXPECT_FALSE(table.AddEntry("d\tn\t0"));
    EXPECT_FALSE(table.AddEntry("d\tn\t0\t1\t2"));
    EXPECT_TRUE(table.entries.empty());
    // Unlike a stored text, a single line keeps carriage returns as part of its fields.
    EXPECT_TRUE(table.AddEntry("d\r\tn\t0\t40"));
    EXPECT_EQ(Listing(table), (std::vector<std::string>{"d\r|n|0|40"}));
}

TEST(TScoresTableClearLevel, RemovesExactlyThatLevel) {
    TScoresTable table;
    table.Parse(Line("A", "0", 1) + Line("B", "1", 2) + Line("C", "1", 2) + Line("D", "2", 3) +
                Line("E", "10", 4));
    table.ClearLevel("1");
    EXPECT_EQ(Listing(table),
              (std::vector<std::string>{"1-2-2003|E|10|4", "1-2-2003|D|2|3", "1-2-2003|A|0|1"}));
}

}  // namespace
}  // namespace rubello
