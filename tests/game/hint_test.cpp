// The hint: its moves are the game's moves, and it looks past the largest group.
#include <gtest/gtest.h>

#include "game/game_fakes.h"
#include "game/hint_search.h"

using namespace rubello;
using namespace rubello::testing;

namespace {

class HintTest : public GameTest {};

HintPosition PositionOf(const Zarnik& game) {
    return {game.Field()->Cells(), game.ColoursLeft(), game.Score()};
}

TEST_F(HintTest, ItsMovesScoreAndCollapseExactlyAsTheGamesDo) {
    for (int level : {0, 2}) {
        Level = level;
        Random::Seed(4242u + static_cast<uint32_t>(level));
        Zarnik game(nullptr, BoardType::squares);
        ASSERT_TRUE(game.NewGame(false));
        while (game.State() == GameState::awaitingClick) {
            const int cell = FindHint(PositionOf(game), Zarnik::MinimumGroup(), {2, 3});
            ASSERT_GE(cell, 0);
            // The game's colour list renames nothing on the board: cells keep their colour ids.
            const HintPosition predicted = PlayHintMove(PositionOf(game), cell);
            ClickCell(game, cell);
            ASSERT_EQ(predicted.cells, game.Field()->Cells());
            ASSERT_EQ(predicted.score, game.Score());
            ASSERT_EQ(predicted.coloursLeft, game.ColoursLeft());
        }
        EXPECT_EQ(FindHint(PositionOf(game), Zarnik::MinimumGroup()), -1) << "no move is left";
    }
}

TEST_F(HintTest, PrefersTheMoveThatScoresBestAFewMovesAheadOverTheLargestGroup) {
    // Columns 6..10 of the top three rows; the five 1s are the largest group, but bursting the
    // three 0s on the right first lets the next two moves clear colours for more.
    const char* rows[] = {"01111", "20100", "01201"};
    HintPosition position{std::vector<int>(BoardCells, EmptyCell), 3, 0};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) position.cells[static_cast<size_t>(6 + c + r * BoardColumns)] = rows[r][c] - '0';
    EXPECT_EQ(FindHint(position, 2), 9 + BoardColumns);
    EXPECT_EQ(FindHint(position, 2, {1, 6}), 7) << "one move ahead, the largest group scores most";
}

}  // namespace
