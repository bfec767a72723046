// Undo and redo of moves: checked against a plain replay of the game file, with a view, across
// a resume, and where they must do nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "game/game_fakes.h"
#include "game/replay_verify.h"

using namespace rubello;
using namespace rubello::testing;
namespace fs = std::filesystem;

namespace {

class UndoTest : public GameTest {
protected:
    // The game file replayed from scratch must give exactly the game's board and score.
    void ExpectFileReplaysTo(const Zarnik& game, size_t moves) {
        // The file holds only the moves that stand: 8 header bytes, 578 bytes of draws (two for
        // each of the 289 cells) and 8 bytes per move. After three clicks and one undo it must
        // therefore be 8 + 578 + 16 = 602 bytes long.
        ASSERT_EQ(fs::file_size(CurrentFile()), 8u + 578u + 8u * moves);
        ReplayOutcome outcome;
        std::string error;
        // VerifyReplay deals and plays the file on its own, and its error text is printed when it
        // refuses the file.
        ASSERT_TRUE(VerifyReplay(CurrentFile(), outcome, error)) << error;
        EXPECT_EQ(outcome.moves, static_cast<int>(moves));
        EXPECT_EQ(outcome.board, game.Field()->Cells());
        EXPECT_EQ(outcome.score, game.Score());
        EXPECT_EQ(outcome.coloursLeft, game.ColoursLeft());
        EXPECT_EQ(outcome.gameOver, game.State() == GameState::noMovesLeft);
    }
};

// Cells that start a group of two or more.
std::vector<int> PairCells(const Zarnik& game) {
    std::vector<int> pairs;
    const auto& cells = game.Field()->Cells();
    for (int i = 0; i < BoardCells; ++i) {
        if (cells[i] == EmptyCell) continue;
        // The column test keeps a cell at the right edge from pairing with the first cell of the
        // next row, for example cell 16 with cell 17. The row bounds do the same for the top and
        // bottom rows.
        bool right = i % BoardColumns < BoardColumns - 1 && cells[i + 1] == cells[i];
        bool below = i + BoardColumns < BoardCells && cells[i + BoardColumns] == cells[i];
        bool left = i % BoardColumns > 0 && cells[i - 1] == cells[i];
        bool above = i >= BoardColumns && cells[i - BoardColumns] == cells[i];
        if (right || below || left || above) pairs.push_back(i);
    }
    return pairs;
}

// A seeded walk of 120 steps, each a click, an undo or a redo, is mirrored in two stacks. After
// every step the file, the board and both flags must agree with that model.
TEST_F(UndoTest, AnyMixOfMovesUndosAndRedosEqualsAPlainReplayOfTheMovesThatStand) {
    for (int level : {0, 2}) {
        for (uint32_t seed : {3u, 1234u}) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            Level = level;
            Random::Seed(seed);
            TestGame game;
            ASSERT_TRUE(game.NewGame(false));
            // The model: the clicks that stand and those that can be made again.
            std::vector<std::pair<int, int>> standing, undone;
            uint32_t pick = seed;
            for (int step = 0; step < 120; ++step) {
                // This is the same linear congruential step as the field tests' TestRng, so each
                // seed gives a fixed walk that does not depend on the game's own Random.
                pick = pick * 1103515245u + 12345u;
                // Rolls 0 to 4 click when a pair exists, 5 to 7 undo, and 8 and 9 redo. A click
                // roll on a board without pairs, or a redo roll with nothing undone, falls back to
                // an undo, which must return false when no move stands.
                const int roll = static_cast<int>((pick >> 16) % 10);
                std::vector<int> pairs = PairCells(game);
                if (roll < 5 && !pairs.empty()) {
                    const int cell = pairs[(pick >> 8) % pairs.size()];
                    ClickCell(game, cell);
                    // The model keeps the click as a pixel point, the form in which the file
                    // records clicks.
                    standing.push_back({PixelX(cell), PixelY(cell)});
                    // Any new click throws away what could have been redone.
                    undone.clear();
                } else if (roll < 8 || undone.empty()) {
                    EXPECT_EQ(game.Undo(), !standing.empty());
                    if (!standing.empty()) {
                        undone.push_back(standing.back());
                        standing.pop_back();
                    }
                } else {
                    ASSERT_TRUE(game.Redo());
                    standing.push_back(undone.back());
                    undone.pop_back();
                }
                ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(game, standing.size()));
                EXPECT_EQ(game.CanUndo(), !standing.empty());
                EXPECT_EQ(game.CanRedo(), !undone.empty());
                // The saved score is compared only while the game waits for a click.
                if (game.State() == GameState::awaitingClick) {
                    EXPECT_EQ(config.GetInt("ZarnikSquares.Score", -1), game.Score());
                }
            }
            // The walks include undo steps, so the game must report that undo was used.
            EXPECT_TRUE(game.UndoUsed());
        }
    }
}

TEST_F(UndoTest, UndoAtTheEndOfAGameTakesBackTheLastMoveAndTheGameGoesOn) {
    Random::Seed(5);
    TestGame game;
    ASSERT_TRUE(game.NewGame(false));
    std::vector<std::vector<std::string>> boards;
    std::vector<int> scores;
    // boards[m] and scores[m] hold the position just before move m, which undoing that move must
    // restore.
    while (game.State() == GameState::awaitingClick) {
        boards.push_back(Picture(game));
        scores.push_back(game.Score());
        ClickCell(game, FirstPairCell(game));
    }
    // A short tick takes the finished game into its game-over pause, the state from which the
    // undos start.
    game.Tick(10);
    ASSERT_EQ(game.State(), GameState::gameOverPause);
    // Every move back, down to the board as dealt, and no further.
    for (size_t m = boards.size(); m-- > 0;) {
        ASSERT_TRUE(game.Undo());
        EXPECT_EQ(game.State(), GameState::awaitingClick);
        EXPECT_EQ(Picture(game), boards[m]);
        EXPECT_EQ(game.Score(), scores[m]);
    }
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.Undo());
    // With every move taken back, the file is the bare 586 bytes of header and draws.
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(game, 0));
    // The game-over pause does not run on into a finished game.
    game.Tick(GameOverPause + 10);
    EXPECT_EQ(game.State(), GameState::awaitingClick);
    // The replay file, which a game leaves once its pause runs out, is not written here.
    EXPECT_FALSE(fs::exists(ReplayFile()));
}

TEST_F(UndoTest, ANewMoveClearsTheRedoList) {
    Random::Seed(9);
    TestGame game;
    ASSERT_TRUE(game.NewGame(false));
    ClickCell(game, FirstPairCell(game));
    ClickCell(game, FirstPairCell(game));
    ASSERT_TRUE(game.Undo());
    ASSERT_TRUE(game.CanRedo());
    const std::vector<int> pairs = PairCells(game);
    // The last pair cell is clicked rather than the first, yet the redo list is still dropped. The
    // file then holds the first move and this new one.
    ClickCell(game, pairs.back());
    EXPECT_FALSE(game.CanRedo());
    EXPECT_FALSE(game.Redo());
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(game, 2));
}

TEST_F(UndoTest, WithAViewTheBoardIsPlacedAtOnceEvenInTheMiddleOfAMove) {
    Random::Seed(11);
    std::vector<std::string> log;
    TestGame game(std::make_unique<FakePresenter>(log, true));
    ASSERT_TRUE(game.NewGame(false));
    // Reporting the appearance as done brings the game to awaitingClick before the click.
    game.Board().NotifyBoardReady();
    const auto dealt = Picture(game);
    ClickCell(game, FirstPairCell(game));
    // The view has not reported the burst as done, so the move is still running when it is undone.
    ASSERT_EQ(game.State(), GameState::bursting);
    ASSERT_TRUE(game.CanUndo());

    game.View().requests.clear();
    ASSERT_TRUE(game.Undo());
    EXPECT_EQ(game.State(), GameState::awaitingClick);
    EXPECT_EQ(Picture(game), dealt);
    EXPECT_EQ(game.Score(), 0);
    const auto& requests = game.View().requests;
    ASSERT_FALSE(requests.empty());
    // Build 1 is the restore build, as for NewBoard(true) in the field tests. It is followed by
    // one PlaceRestored request for each of the 289 cells and then a colour refresh.
    EXPECT_EQ(requests.front(), "Build 1");
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const std::string& r) { return r.rfind("PlaceRestored", 0) == 0; }),
              BoardCells);
    EXPECT_EQ(requests.back(), "RefreshColours");
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(game, 0));

    // Redo makes the move at once too, and the game waits for the next click.
    ASSERT_TRUE(game.Redo());
    EXPECT_EQ(game.State(), GameState::awaitingClick);
    EXPECT_GT(game.Score(), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(game, 1));
}

TEST_F(UndoTest, TheFlagAndTheHistorySurviveAResume) {
    Random::Seed(21);
    std::vector<std::string> afterOne;
    int scoreAfterOne = 0;
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        // A new game stores the flag as 0 right away.
        EXPECT_EQ(config.GetInt("ZarnikSquares.UndoUsed", -1), 0);
        ClickCell(game, FirstPairCell(game));
        afterOne = Picture(game);
        scoreAfterOne = game.Score();
        ClickCell(game, FirstPairCell(game));
        ClickCell(game, FirstPairCell(game));
        ASSERT_TRUE(game.Undo());
        EXPECT_EQ(config.GetInt("ZarnikSquares.UndoUsed", -1), 1);
    }
    // Through the options file's text, beside a key this version does not know.
    config.SetString("ZarnikSquares.FromANewerVersion", "x");
    // The unknown key must come through the serialize and parse round trip and still be there
    // after the resumed game has played.
    const std::string text = config.Serialize();
    config.Parse(text);
    TestGame resumed;
    ASSERT_TRUE(resumed.Resume());
    EXPECT_TRUE(resumed.UndoUsed());
    // The redo list stays with the game that made it; the undo history is in the file.
    EXPECT_FALSE(resumed.CanRedo());
    // Two moves stood in the file, so one undo leads back to the position after the first move.
    ASSERT_TRUE(resumed.Undo());
    EXPECT_EQ(Picture(resumed), afterOne);
    EXPECT_EQ(resumed.Score(), scoreAfterOne);
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(resumed, 1));
    EXPECT_EQ(config.GetString("ZarnikSquares.FromANewerVersion", ""), "x");

    // A new game starts without the flag, and saves so.
    resumed.NewGame(false);
    EXPECT_FALSE(resumed.UndoUsed());
    EXPECT_EQ(config.GetInt("ZarnikSquares.UndoUsed", -1), 0);
}

TEST_F(UndoTest, AResumedFileThatRanAheadOfTheSaveIsCutToTheSavedMove) {
    Random::Seed(33);
    std::vector<std::string> saved;
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        ClickCell(game, FirstPairCell(game));
        ClickCell(game, FirstPairCell(game));
        saved = Picture(game);
        // These are the options as saved after two moves. Parsing them back below leaves the file
        // one move ahead of them.
        const std::string savedText = config.Serialize();
        // The third move reached the file, but the options holding it never did.
        ClickCell(game, FirstPairCell(game));
        config.Parse(savedText);
    }
    TestGame resumed;
    ASSERT_TRUE(resumed.Resume());
    EXPECT_EQ(Picture(resumed), saved);
    // The resumed file is trimmed to the two saved moves, and those moves can still be undone.
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(resumed, 2));
    EXPECT_TRUE(resumed.CanUndo());
}

TEST_F(UndoTest, NothingIsUndoneWithoutAFileLeadingToTheGame) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
    };
    // There are three ways to spoil the file: remove it, change a draw so that it deals another
    // board, or cut 3 bytes so that only 5 of the last move's 8 bytes remain.
    const Case cases[] = {
        {"no file", [](const fs::path& file) { fs::remove(file); }},
        {"a file of another game",
         [](const fs::path& file) {
             std::vector<uint8_t> bytes;
             ASSERT_TRUE(ReadWholeFile(file.string(), bytes, SIZE_MAX));
             // The 8 header bytes plus 2 × 288 reach the low byte of the last cell's two-byte
             // draw. Flipping its lowest bit deals a different last cell.
             bytes[8 + 2 * (BoardCells - 1)] ^= 1;  // the last cell's draw
             ASSERT_TRUE(WriteFileAtomically(file.string(), bytes.data(), bytes.size()));
         }},
        {"a file cut inside a move",
         [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) - 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty options and the same seed give each case the same dealt game and one-move file
        // before it is spoiled.
        config.Parse("");
        Random::Seed(2);
        {
            // The inner scope ends the game before its file is spoiled.
            TestGame game;
            ASSERT_TRUE(game.NewGame(false));
            ClickCell(game, FirstPairCell(game));
        }
        c.spoil(CurrentFile());
        TestGame resumed;
        // Resuming still succeeds from the saved options. Only undo is refused, and the board
        // stays as it was resumed.
        ASSERT_TRUE(resumed.Resume());
        const auto board = Picture(resumed);
        EXPECT_FALSE(resumed.CanUndo());
        EXPECT_FALSE(resumed.Undo());
        EXPECT_EQ(Picture(resumed), board);
        EXPECT_FALSE(resumed.UndoUsed());
    }
}

TEST_F(UndoTest, TheDemoAndTheReplayTakeNothingBack) {
    Random::Seed(4);
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        ClickCell(game, FirstPairCell(game));
    }
    // This is the one-move file of a played game, which the demo must leave unchanged byte for
    // byte.
    const auto file = Bytes(CurrentFile());
    demoRunning = true;
    ZarnikDemo demo(nullptr);
    ASSERT_TRUE(demo.NewGame(false));
    ClickCell(demo, FirstPairCell(demo));  // ignored, the demo plays itself
    int x = 0, y = 0;
    demo.ChooseMove(x, y);
    // ChooseMove gives a cell's corner pixel, so 5 more lands inside the cell. The qualified call
    // reaches Zarnik's handler without virtual dispatch and makes a move on the demo's board.
    demo.Zarnik::OnClick(x + 5, y + 5);
    const auto board = Picture(demo);
    EXPECT_FALSE(demo.CanUndo());
    EXPECT_FALSE(demo.Undo());
    EXPECT_FALSE(demo.Redo());
    EXPECT_EQ(Picture(demo), board);
    EXPECT_EQ(Bytes(CurrentFile()), file);
}

}  // namespace
