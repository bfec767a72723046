// The points a burst would give, against what the game really scores for the same click.
#include <gtest/gtest.h>

#include "game/burst_preview.h"
#include "game/game_fakes.h"

using namespace rubello;
using namespace rubello::testing;

namespace {

class BurstPreviewTest : public GameTest {};

// Each case stores a game, previews the burst at the cell's pixel, then clicks that same cell, so
// the preview is checked against the score the game really adds and not only against a written
// number.
TEST_F(BurstPreviewTest, PreviewEqualsTheScoreTheClickGains) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // colour slots; every case keeps colours 0..3 in play
        int score;
        int cell;
        int size;
        int points;
    };
    // Groups that leave their colour in play fit 5·n·(n+1) points (2 gives 30, 3 gives 60, 10
    // gives 550). Clearing a colour's last group doubles the score with the group added: (100 +
    // 30) · 2 − 100 = 160, and (25 + 60) · 2 − 25 = 145.
    const Case cases[] = {
        {"pair", {"00.0", "1232"}, 0, 0, 2, 30},
        {"three in an L", {"00.0", "0123", "1232"}, 40, 0, 3, 60},
        {"ten", {"0000000000", "1212121213", "0"}, 0, 3, 10, 550},
        {"the last pair of a colour doubles everything", {"0011", "2323"}, 100, 0, 2, 160},
        {"a colour's last group of three, from its middle", {"1110", "0232", "3"}, 25, 1, 3, 25 + 120},
        {"a diagonal neighbour does not count", {"01", "10", "23", "23"}, 0, 0, 0, 0},
        {"an empty cell", {"00.", "123"}, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreGame(c.rows, c.score, {0, 1, 2, 3});
        TestGame game;
        ASSERT_TRUE(game.Resume());
        // The current score goes in because a colour-clearing burst doubles it; MinimumGroup is
        // the same threshold the click uses.
        const BurstPreview preview =
            PreviewBurst(*game.Field(), PixelX(c.cell), PixelY(c.cell), game.Score(), Zarnik::MinimumGroup());
        EXPECT_EQ(preview.size, c.size);
        EXPECT_EQ(preview.points, c.points);
        // The click comes after the preview on the same board, so a mark left by the preview would
        // show up as a different gain.
        const int before = game.Score();
        ClickCell(game, c.cell);
        EXPECT_EQ(game.Score() - before, preview.points);
    }
}

// Points outside the cells and groups smaller than the asked minimum must both give size 0 and
// points 0.
TEST_F(BurstPreviewTest, PointsOffTheBoardOrBelowTheMinimumShowNothing) {
    StoreGame({"0011", "2323"}, 0, {0, 1, 2, 3});
    TestGame game;
    ASSERT_TRUE(game.Resume());
    const ZarnikField& board = *game.Field();
    const std::pair<int, int> outside[] = {{13, PixelY(0)}, {PixelX(0), 556}, {700, 300}, {-5, -5}};
    for (auto [x, y] : outside) {
        const BurstPreview preview = PreviewBurst(board, x, y, 0, 2);
        EXPECT_EQ(preview.size, 0) << x << "," << y;
        EXPECT_EQ(preview.points, 0);
    }
    // The minimum is the last argument: with 3, the pair at cell 0 is too small.
    EXPECT_EQ(PreviewBurst(board, PixelX(0), PixelY(0), 0, 3).size, 0) << "a pair where three are needed";
    // The board keeps no marks: the game still finds the pair.
    EXPECT_EQ(PreviewBurst(board, PixelX(0), PixelY(0), 0, 2).size, 2);
}

}  // namespace
