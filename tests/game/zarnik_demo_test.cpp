// The demo and the replay: the demo's move and pace, replaying a recorded game, bad replay files.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "game/game_fakes.h"

using namespace rubello;
using namespace rubello::testing;
namespace fs = std::filesystem;

namespace {

// A demo dealt from scripted draws.
class TestDemo : public ZarnikDemo {
public:
    // The default null presenter gives a demo without a view.
    explicit TestDemo(std::unique_ptr<ZarnikPresenter> presenter = nullptr)
        : ZarnikDemo(std::move(presenter)) {}
    // Scripted draws are handed out in order, whatever n is asked for. Once they run out, the
    // demo's own draw is used.
    int RandomBelow(int n) override {
        if (draws.empty()) return ZarnikDemo::RandomBelow(n);
        int value = draws.front();
        draws.pop_front();
        return value;
    }
    std::deque<int> draws;
};

// Colours 0 and 1 in a checkerboard (no pair anywhere) with some cells replaced.
std::deque<int> DrawsWith(const std::vector<std::pair<int, int>>& cells) {
    std::deque<int> draws;
    // (column + row) % 2 alternates along a row and flips from row to row. For example, cell 17
    // (row 1, column 0) is 1 below cell 0's 0, so no two neighbours match.
    for (int i = 0; i < BoardCells; ++i) draws.push_back((i % BoardColumns + i / BoardColumns) % 2);
    for (auto [index, colour] : cells) draws[index] = colour;
    return draws;
}

// The bytes are laid out as level and a zero word of 4 bytes each, then 2 bytes per draw, then a
// 4-byte x and y per click, all little-endian. Level 1 therefore starts 01 00 00 00.
std::vector<uint8_t> GameFile(int level, const std::vector<int>& draws,
                              const std::vector<std::pair<int, int>>& clicks) {
    std::vector<uint8_t> bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    put(level, 4);
    put(0, 4);
    for (int d : draws) put(d, 2);
    for (auto [x, y] : clicks) {
        put(x, 4);
        put(y, 4);
    }
    return bytes;
}

class DemoTest : public GameTest {
protected:
    void WriteReplay(const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileAtomically(ReplayFile(), bytes.data(), bytes.size()));
    }
};

TEST_F(DemoTest, DelayBetweenSelfPlayedMovesFollowsTheSpeed) {
    const std::pair<int, int> cases[] = {{0, 2000},  {1, 1000}, {2, 666},        {3, 500},      {4, 400},
                                         {-1, 2000}, {5, 400},  {INT_MIN, 2000}, {INT_MAX, 400}};
    // The table fits 2000 / (speed + 1) with the speed held to 0..4. Speed 2 gives 666, while -1
    // and INT_MIN take the 2000 end and 5 and INT_MAX take the 400 end.
    for (auto [speed, delay] : cases) EXPECT_EQ(SelfPlayDelay(speed), delay) << speed;
}

TEST_F(DemoTest, DemoTakesTheLowestRightmostGroupOnItsBeat) {
    demoRunning = true;
    FastSpeed = 3;
    TestDemo demo;
    // A pair at cells 100-101, a pair at 200/217, lone hearts of those colours further down.
    demo.draws = DrawsWith({{100, 2}, {101, 2}, {200, 3}, {217, 3}, {280, 2}, {286, 3}});
    ASSERT_TRUE(demo.NewGame(false));
    ASSERT_EQ(demo.State(), GameState::awaitingClick);
    int x = 0, y = 0;
    // Cell 217 (row 12, column 13) is the lowest heart that belongs to a group, and the lone
    // hearts at 280 and 286 below it do not count. Its corner is at 13 plus 32 per column and per
    // row.
    demo.ChooseMove(x, y);
    EXPECT_EQ(x, 13 + 13 * 32);
    EXPECT_EQ(y, 13 + 12 * 32);

    // The player's clicks are not taken.
    ClickCell(demo, 100);
    EXPECT_EQ(demo.Score(), 0);

    // At FastSpeed 3 the delay is 500 ms. 300 + 200 reaches it without passing it, and one more
    // millisecond plays the pair.
    demo.Tick(300);
    demo.Tick(200);
    EXPECT_EQ(demo.Score(), 0);
    demo.Tick(1);
    // A pair of two hearts scores 30.
    EXPECT_EQ(demo.Score(), 30);
    // Packing toward row 0 brings column 13's heart from row 13, whose value is (13 + 13) % 2 = 0,
    // up into cell 200.
    EXPECT_EQ(demo.Field()->Cells()[200], 0);  // the column above slid down into its place
    EXPECT_EQ(ZarnikDemo::moveTimer, 0);
    // The timer starts again from zero, so 501 ms later the demo bursts the pair at 100-101 for
    // another 30.
    demo.Tick(501);
    EXPECT_EQ(demo.Score(), 60);

    TestDemo stuck;
    stuck.draws = DrawsWith({});
    ASSERT_TRUE(stuck.NewGame(false));
    EXPECT_EQ(stuck.State(), GameState::noMovesLeft);
    stuck.ChooseMove(x, y);
    // With no group on the board, the demo answers with the point (50, 50).
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 50);
}

TEST_F(DemoTest, DemoPlaysEndlesslyAndRecordsNothing) {
    demoRunning = true;
    FastSpeed = 4;
    std::vector<std::string> log;
    ZarnikDemo demo(std::make_unique<FakePresenter>(log));
    ASSERT_TRUE(demo.Resume());
    int games = 1;
    // A game is counted each time the game-over pause gives way to a new deal. The 20000-tick cap
    // ends the loop if that never happens.
    for (int tick = 0; tick < 20000 && games < 3; ++tick) {
        GameState before = demo.State();
        demo.Tick(50);
        if (before == GameState::gameOverPause && demo.State() != GameState::gameOverPause) ++games;
    }
    EXPECT_EQ(games, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenResultScreen"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ShowLevel 0"), 3);
    EXPECT_FALSE(fs::exists(CurrentFile()));
    EXPECT_FALSE(fs::exists(ReplayFile()));
    // The demo leaves no files and no option entries at all.
    EXPECT_FALSE(gameSaved);
    EXPECT_TRUE(config.GetEntries().empty());
}

TEST_F(DemoTest, ReplayReproducesTheRecordedGameAndStartsOver) {
    Level = 1;
    Random::Seed(4242);
    std::vector<std::string> firstBoard, lastBoard;
    std::vector<int> scores;
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        firstBoard = Picture(game);
        // A click the game ignores is not recorded and so not replayed.
        game.OnClick(2, 2);
        // The click at (2, 2) lies outside the board, which starts at pixel 14.
        while (game.State() == GameState::awaitingClick) {
            ClickCell(game, FirstPairCell(game));
            scores.push_back(game.Score());
        }
        lastBoard = Picture(game);
        game.Tick(1);
        game.Tick(GameOverPause + 1);
    }
    auto recorded = Bytes(ReplayFile());
    // Only the board clicks were written, 8 bytes each after the 586-byte deal.
    ASSERT_EQ(recorded.size(), 8u + 578u + 8u * scores.size());

    Level = 0;
    demoRunning = true;
    ZarnikSaved replay(nullptr);
    int level = -1, type = -1;
    // The header gives the recorded level. It is set before dealing so that the replay deals the
    // level 1 board.
    ASSERT_TRUE(replay.Store().ReadReplayHeader(level, type));
    EXPECT_EQ(level, 1);
    Level = level;
    ASSERT_TRUE(replay.NewGame(false));
    EXPECT_EQ(Picture(replay), firstBoard);
    for (size_t move = 0; move < scores.size(); ++move) {
        // The tick reaches the 2000 ms delay without passing it. The next millisecond plays the
        // recorded click.
        replay.Tick(2000 / 1);  // not above the delay: no move yet
        ASSERT_EQ(replay.Score(), move == 0 ? 0 : scores[move - 1]);
        replay.Tick(1);
        ASSERT_EQ(replay.Score(), scores[move]) << move;
    }
    EXPECT_EQ(Picture(replay), lastBoard);
    EXPECT_EQ(replay.State(), GameState::noMovesLeft);

    replay.Tick(1);
    replay.Tick(GameOverPause);
    replay.Tick(1);
    // After the pause the replay deals the same board again and restarts at score 0, leaving the
    // file as it was.
    EXPECT_EQ(replay.State(), GameState::awaitingClick);
    EXPECT_EQ(replay.Score(), 0);
    EXPECT_EQ(Picture(replay), firstBoard);
    EXPECT_EQ(Bytes(ReplayFile()), recorded);
    EXPECT_FALSE(replay.ReplayFailed());
}

TEST_F(DemoTest, ReplayWhoseClicksRunOutStartsOver) {
    std::vector<int> draws(BoardCells);
    // i % 17 % 4 depends only on the column, so each column has one colour and neighbouring
    // columns differ.
    for (int i = 0; i < BoardCells; ++i) draws[i] = i % BoardColumns % 4;
    // Columns of one colour: every click on row 0 bursts a whole column.
    WriteReplay(GameFile(0, draws, {{PixelX(0), PixelY(0)}, {600, 20}}));
    demoRunning = true;
    ZarnikSaved replay(nullptr);
    ASSERT_TRUE(replay.Resume());
    auto first = Picture(replay);
    ASSERT_TRUE(replay.PlayNextMove());
    // The 17 hearts of column 0 score 5 × 17 × 18 = 1530, which fits the 30 that a pair scores in
    // the demo test (5 × 2 × 3).
    EXPECT_EQ(replay.Score(), 5 * 17 * 18);
    EXPECT_TRUE(replay.PlayNextMove());  // read but ignored: beside the board
    EXPECT_EQ(replay.Score(), 5 * 17 * 18);
    // With the clicks used up, the next beat past the 2000 ms delay starts the replay over from
    // the first board.
    replay.Tick(2001);
    EXPECT_EQ(replay.Score(), 0);
    EXPECT_EQ(Picture(replay), first);
    EXPECT_TRUE(replay.PlayNextMove());
}

TEST_F(DemoTest, ReplayFileThatCannotDealABoardLeavesTheReplayInert) {
    demoRunning = true;
    {
        ZarnikSaved missing(nullptr);
        EXPECT_FALSE(missing.NewGame(false));
        EXPECT_TRUE(missing.ReplayFailed());
        EXPECT_TRUE(missing.Field()->Cells().empty());
        missing.Tick(5000);
        EXPECT_NE(missing.State(), GameState::awaitingClick);
    }
    // The file holds 288 draws, one short of a full board.
    WriteReplay(GameFile(0, std::vector<int>(BoardCells - 1, 0), {}));
    ZarnikSaved shortFile(nullptr);
    EXPECT_FALSE(shortFile.Resume());
    EXPECT_TRUE(shortFile.ReplayFailed());
    EXPECT_FALSE(shortFile.PlayNextMove());

    // Once the file is whole again, the replay deals from it.
    WriteReplay(GameFile(0, std::vector<int>(BoardCells, 1), {}));
    EXPECT_TRUE(shortFile.NewGame(false));
    EXPECT_FALSE(shortFile.ReplayFailed());
}

TEST_F(DemoTest, ReplayedDrawOutsideItsRangeCountsAsZero) {
    std::vector<int> draws(BoardCells, 3);
    draws[0] = 4;  // beyond Novice's four colours
    draws[1] = 65535;
    WriteReplay(GameFile(0, draws, {}));
    demoRunning = true;
    ZarnikSaved replay(nullptr);
    ASSERT_TRUE(replay.NewGame(false));
    // Draws 4 and 65535 are taken as position 0, so the row starts 0, 0 and then cell 2's 3.
    EXPECT_EQ(Picture(replay)[0].substr(0, 3), "003");
}

}  // namespace
