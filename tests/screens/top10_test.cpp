// The top ten list: rows of the current level, names cut, scores aligned right, the clear
// button and the clear-records question.
#include <gtest/gtest.h>

#include <string>

#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/dialog_fixture.h"

namespace rubello {
namespace {

using testkit::DialogTest;

struct Top10 : DialogTest {
    void Add(const std::string& name, int level, int score) {
        main->scores.AddEntry("1-2-2026\t" + name + "\t" + std::to_string(level) + "\t" + std::to_string(score));
    }
    // Columns of row `i` that hold any text pixel, as [first, last], or {-1, -1} for none.
    static std::pair<int, int> TextColumns(const OClip* row, int from = 0, int to = AWndTop10::RowWidth) {
        const OBitmap& s = *row->frames[0];
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < s.Height(); ++y)
                if (s.GetPixel(x, y) != s.colourKey) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        return {first, last};
    }
};

TEST_F(Top10, RowsListTheTenBestOfTheCurrentLevel) {
    for (int i = 0; i < 11; ++i) Add("Al", 1, 100 + i);
    Add("Bartholomew Longfellow", 1, 500);  // 22 characters: shown as its first 14
    Add("Zed", 0, 9999);                    // another level: not listed
    Level = 1;
    top10->Open(&currentEngine);

    EXPECT_EQ(top10->levelLabel.text, "Expert");
    EXPECT_EQ(top10->levelLabel.x, 150);
    EXPECT_EQ(top10->levelLabel.y, 67);
    ASSERT_TRUE(top10->clearButton->visible);
    for (int i = 0; i < AWndTop10::RowCount; ++i) {
        const OClip* row = top10->rows[i];
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->x, 18);
        EXPECT_EQ(row->y, 128 + 35 * i);
        EXPECT_EQ(row->z, -1);
        EXPECT_EQ(row->frames[0]->Width(), 320);
        EXPECT_EQ(row->frames[0]->Height(), 25);
        EXPECT_EQ(row->frames[0]->colourKey, 0xF9E1D6) << "the row's background is see-through";
        // The score ends at x 312: "%8d", right-aligned.
        const auto [first, last] = TextColumns(row, 200);
        EXPECT_GT(last, 300);
        EXPECT_LE(last, 312);
    }
    // The best entry first, cut to 14 characters: text up to about 14 Courier places (12 px
    // each from x 5), nothing between the name and the score.
    const auto [nameFirst, nameLast] = TextColumns(top10->rows[0], 0, 240);
    EXPECT_GE(nameFirst, 5);
    EXPECT_GT(nameLast, 5 + 12 * 12);
    EXPECT_LT(nameLast, 5 + 12 * 15);
    EXPECT_LT(TextColumns(top10->rows[1], 0, 240).second, 5 + 12 * 3) << "\"Al\" below the best";
    // Eleven entries of "Al": the lowest (100) is the one left out; the stored table keeps all.
    EXPECT_EQ(main->scores.entries.size(), 13u);

    testkit::SavePicture(window, "top10_open");
    Run(4000, 40);
    testkit::SavePicture(window, "top10");
}

TEST_F(Top10, AnEmptyLevelHasNoClearButtonAndBlankRows) {
    Add("Ann", 0, 300);
    Level = 2;
    top10->Open(&currentEngine);
    EXPECT_EQ(top10->levelLabel.text, "Master");
    EXPECT_FALSE(top10->clearButton->visible);
    for (const OClip* row : top10->rows) EXPECT_EQ(TextColumns(row).first, -1);
}

TEST_F(Top10, EnterAndTheCloseButtonCloseAndRemoveTheRows) {
    Add("Ann", 0, 300);
    const size_t closedClips = top10->clips.size();
    top10->Open(&currentEngine);
    Key(VkReturn);
    EXPECT_EQ(currentEngine, main.get());
    EXPECT_EQ(top10->clips.size(), closedClips);
    for (const OClip* row : top10->rows) EXPECT_EQ(row, nullptr);
    EXPECT_TRUE(top10->levelLabel.glyphs.empty());

    top10->Open(&currentEngine);
    Click(*top10, top10->closeButton);
    Run(520);
    EXPECT_EQ(currentEngine, main.get());
    for (const OClip* row : top10->rows) EXPECT_EQ(row, nullptr);
}

TEST_F(Top10, ClearingEmptiesOnlyTheCurrentLevelAndShowsTheEmptiedList) {
    Add("Ann", 0, 300);
    Add("Bob", 1, 200);
    Add("Cid", 1, 100);
    Add("Dee", 2, 50);
    Level = 1;
    top10->Open(&currentEngine);
    Click(*top10, top10->clearButton);
    Run(520);
    ASSERT_EQ(currentEngine, clear.get());
    EXPECT_EQ(clear->x, (800 - 355) / 2 - 17);
    EXPECT_EQ(clear->y, (600 - 315) / 2);

    // No keeps everything.
    Click(*clear, clear->noButton);
    Run(520);
    EXPECT_EQ(currentEngine, top10.get());
    EXPECT_EQ(main->scores.entries.size(), 4u);

    Click(*top10, top10->clearButton);
    Run(520);
    Click(*clear, clear->yesButton);
    Run(520);
    EXPECT_EQ(currentEngine, top10.get());
    EXPECT_EQ(top10->previous, main.get()) << "re-opened over the main screen";
    ASSERT_EQ(main->scores.entries.size(), 2u);
    for (const auto& [score, entry] : main->scores.entries) EXPECT_NE(entry.level, "1");
    EXPECT_FALSE(top10->clearButton->visible);
    for (const OClip* row : top10->rows) EXPECT_EQ(TextColumns(row).first, -1);
}

}  // namespace
}  // namespace rubello
