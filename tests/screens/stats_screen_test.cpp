// The statistics page: opened from the top ten, the figures of each level right-aligned in
// their columns, read afresh at every opening, and the ways back.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "persistence/OConfig.h"
#include "persistence/game_statistics.h"
#include "platform/virtual_keys.h"
#include "screens/dialog_fixture.h"

namespace rubello {
namespace {

using testkit::DialogTest;

struct StatsPage : DialogTest {
    void TearDown() override {
        config.Parse("");
        DialogTest::TearDown();
    }
    // First and last column of the table holding text in figure `row` between x `from` and `to`,
    // {-1, -1} when none.
    std::pair<int, int> TextColumns(int row, int from, int to) const {
        const OBitmap& s = *stats->table->frames[0];
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            for (int y = AWndStats::RowPitch * row; y < AWndStats::RowPitch * row + AWndStats::RowHeight; ++y)
                if (s.GetPixel(x, y) != s.colourKey) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
    // The text of `level`'s column in figure `row`.
    std::pair<int, int> Cell(int level, int row) const {
        const int right = AWndStats::ColumnRight[level];
        return TextColumns(row, right - AWndStats::ColumnWidth, right + 3);
    }
    // Opens the top ten where the main screen puts it, then the page from there.
    void OpenFromTopTen() {
        top10->SetRect((800 - top10->width) / 2 - 20, 0, top10->width, top10->height);
        top10->Open(&currentEngine);
        Click(*top10, top10->statsButton);
        Run(520);
        ASSERT_EQ(currentEngine, stats.get());
    }
};

TEST_F(StatsPage, OpensOverTheTopTenWithEveryLevelsFigures) {
    WriteLevelStatistics(config, 0, {999999, 9, 0, 52340, 0, 12345678});
    WriteLevelStatistics(config, 2, {12, 10, 3, 98765, 43210, 2890});
    OpenFromTopTen();
    EXPECT_EQ(stats->previous, top10.get());
    EXPECT_EQ(stats->x, top10->x);
    EXPECT_EQ(stats->y, top10->y);
    ASSERT_NE(stats->table, nullptr);
    EXPECT_EQ(stats->table->x, AWndStats::TableX);
    EXPECT_EQ(stats->table->y, AWndStats::TableY);
    EXPECT_EQ(stats->table->frames[0]->colourKey, ScreenColour) << "the table's background is see-through";

    for (int level = 0; level < StatisticsLevels; ++level) {
        const auto figures = AWndStats::Figures(ReadLevelStatistics(config, level));
        for (int row = 0; row < AWndStats::FigureCount; ++row) {
            SCOPED_TRACE("level " + std::to_string(level) + " row " + std::to_string(row));
            const auto [first, last] = Cell(level, row);
            ASSERT_GE(first, 0);
            // Right-aligned at the column's end; about 5 to 10 pixels a character.
            EXPECT_LE(last, AWndStats::ColumnRight[level]);
            EXPECT_GE(last, AWndStats::ColumnRight[level] - 3);
            const int digits = static_cast<int>(AWndStats::FigureText(figures[row]).size());
            EXPECT_GE(last - first + 1, 5 * digits - 2);
            EXPECT_LE(last - first + 1, 10 * digits);
        }
    }
    // The average is the total of the finished games over their number, rounded down.
    EXPECT_EQ(AWndStats::Figures(ReadLevelStatistics(config, 2))[4], 4321);
    testkit::SavePicture(window, "stats_open");
    Run(2000, 40);
    testkit::SavePicture(window, "stats");
}

TEST_F(StatsPage, ReadsTheFiguresAfreshAndEveryWayBackLeadsToTheTopTen) {
    OpenFromTopTen();
    const int zeroWidth = Cell(1, 0).second - Cell(1, 0).first;
    Key(VkEscape);
    EXPECT_EQ(currentEngine, top10.get());
    EXPECT_EQ(stats->table, nullptr);

    for (int i = 0; i < 123; ++i) CountGameStarted(config, 1);
    Click(*top10, top10->statsButton);
    Run(520);
    ASSERT_EQ(currentEngine, stats.get());
    EXPECT_GT(Cell(1, 0).second - Cell(1, 0).first, zeroWidth + 10) << "123 is wider than 0";
    Key(VkReturn);
    EXPECT_EQ(currentEngine, top10.get());

    Click(*top10, top10->statsButton);
    Run(520);
    Click(*stats, stats->closeButton);
    Run(520);
    EXPECT_EQ(currentEngine, top10.get());
    EXPECT_EQ(stats->table, nullptr);
    Key(VkReturn);
    EXPECT_EQ(currentEngine, main.get());
}

// Each level lists its best games with rank, score, name and date, best first; the latest of
// equal scores ranks higher, as on the top ten.
TEST_F(StatsPage, ListsEachLevelsBestGamesFromTheTable) {
    for (const char* line : {"1-2-2026\tAnn\t0\t500", "2-2-2026\tBob\t0\t900", "3-2-2026\tCid\t1\t700",
                             "4-2-2026\tDee\t0\t500", "5-2-2026\tEve\t0\t100", "6-2-2026\tFay\t0\t50"})
        ASSERT_TRUE(main->scores.AddEntry(line));
    const auto novice = AWndStats::Records(main->scores, 0, AWndStats::RecordsPerLevel);
    ASSERT_EQ(novice.size(), 3u);
    const StatsRecord expected[] = {{1, 900, "Bob", "2-2-2026"}, {2, 500, "Dee", "4-2-2026"}, {3, 500, "Ann", "1-2-2026"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(novice[i].rank, expected[i].rank);
        EXPECT_EQ(novice[i].score, expected[i].score);
        EXPECT_EQ(novice[i].name, expected[i].name);
        EXPECT_EQ(novice[i].date, expected[i].date);
    }
    EXPECT_EQ(AWndStats::Records(main->scores, 1, 3).size(), 1u);
    EXPECT_TRUE(AWndStats::Records(main->scores, 2, 3).empty());

    OpenFromTopTen();
    ASSERT_NE(stats->records, nullptr);
    EXPECT_EQ(stats->records->y, AWndStats::RecordsY);
    EXPECT_GT(stats->records->y, stats->table->y + stats->table->height) << "under the figures";
    EXPECT_LT(stats->records->y + stats->records->height, stats->closeButton->y) << "above the close button";
    Run(2000, 40);
    testkit::SavePicture(window, "stats_records");
    Key(VkEscape);
    EXPECT_EQ(stats->records, nullptr);
}

TEST(StatsFigures, FiguresFromAMillionAreWrittenInMillions) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0"},           {999'999, "999999"},          {1'000'000, "1.0M"}, {1'299'999, "1.2M"},
        {99'999'999, "99.9M"}, {100'000'000, "100M"}, {123'456'789'012, "123456M"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(AWndStats::FigureText(value), text) << value;
}

}  // namespace
}  // namespace rubello
