// What a game does with its game file when the rest of its state went wrong: a move cut short
// by a kill is played again from its journal, a game whose saved form was lost is rebuilt from
// its file, and a game whose file shows another game stops recording.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "common/SaveProblems.h"
#include "game/game_fakes.h"
#include "game/replay_verify.h"

using namespace rubello;
using namespace rubello::testing;
namespace fs = std::filesystem;

namespace {

// Keeps every write the store hands on, in order, so a test can let any first few reach the
// disk (a kill at that moment) and drop the rest.
class KeptWrites : public FileSink {
public:
    void Replace(const std::string& path, std::vector<uint8_t> content) override {
        writes.emplace_back(path, std::move(content));
    }
    void Settle() override {}
    void Land(size_t count) const {
        for (size_t i = 0; i < count && i < writes.size(); ++i)
            ASSERT_TRUE(WriteFileAtomically(writes[i].first, writes[i].second.data(), writes[i].second.size()));
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> writes;
};

class RecoveryTest : public GameTest {
protected:
    std::string JournalFile() const { return (dir / "ZarnikSquares_move.dat").string(); }
    // The folder's files, to be put back as they were.
    std::map<std::string, std::vector<uint8_t>> Files() const {
        std::map<std::string, std::vector<uint8_t>> files;
        for (const auto& entry : fs::directory_iterator(dir)) files[entry.path().string()] = Bytes(entry.path().string());
        return files;
    }
    void PutBack(const std::map<std::string, std::vector<uint8_t>>& files) const {
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
        for (const auto& [path, bytes] : files) ASSERT_TRUE(WriteFileAtomically(path, bytes.data(), bytes.size()));
    }
    void ExpectFileReplaysTo(const Zarnik& game, int moves) {
        ReplayOutcome outcome;
        std::string error;
        ASSERT_TRUE(VerifyReplay(CurrentFile(), outcome, error)) << error;
        EXPECT_EQ(outcome.moves, moves);
        EXPECT_EQ(outcome.board, game.Field()->Cells());
        EXPECT_EQ(outcome.score, game.Score());
    }
};

// A kill at every moment of a move's saving: once the click's journal is on disk the next start
// ends up after the move, whichever of the game file and the saved game made it too.
TEST_F(RecoveryTest, AKilledMoveIsPlayedAgainFromItsJournal) {
    Random::Seed(7);
    KeptWrites sink;
    std::string savedBefore, savedAfter;
    std::vector<std::string> before, after;
    std::map<std::string, std::vector<uint8_t>> filesBefore;
    int scoreAfter = 0;
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        ClickCell(game, FirstPairCell(game));
        savedBefore = config.Serialize();
        before = Picture(game);
        filesBefore = Files();
        game.Store().SetSink(&sink);
        ClickCell(game, FirstPairCell(game));
        game.Tick(1);  // the tick after the save clears the journal
        after = Picture(game);
        scoreAfter = game.Score();
        savedAfter = config.Serialize();
        game.Store().SetSink(nullptr);
    }
    // The journal, the game file, the journal's clearing; the saved game goes with the options
    // between the last two.
    ASSERT_EQ(sink.writes.size(), 3u);
    EXPECT_EQ(sink.writes[0].first, JournalFile());
    EXPECT_EQ(sink.writes[1].first, CurrentFile());
    EXPECT_TRUE(sink.writes[2].second.empty());

    struct Case {
        size_t landed;
        bool optionsLanded;
        bool moveKept;
    };
    for (Case c : {Case{0, false, false}, Case{1, false, true}, Case{2, false, true}, Case{2, true, true},
                   Case{3, true, true}}) {
        SCOPED_TRACE(::testing::Message() << c.landed << " writes, options " << c.optionsLanded);
        PutBack(filesBefore);
        sink.Land(c.landed);
        config.Parse(c.optionsLanded ? savedAfter : savedBefore);
        TestGame resumed;
        ASSERT_TRUE(resumed.Resume());
        EXPECT_EQ(Picture(resumed), c.moveKept ? after : before);
        if (c.moveKept) {
            EXPECT_EQ(resumed.Score(), scoreAfter);
        }
        ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(resumed, c.moveKept ? 2 : 1));
        resumed.Tick(1);
        EXPECT_TRUE(Bytes(JournalFile()).empty()) << "the journal is cleared once the move is saved";
    }
}

// A move cut short by quitting stays out of both files, journal included.
TEST_F(RecoveryTest, QuittingInTheMiddleOfAMoveLeavesNoJournal) {
    std::vector<std::string> log;
    {
        TestGame game(std::make_unique<FakePresenter>(log, true));
        ASSERT_TRUE(game.NewGame(false));
        game.Board().NotifyBoardReady();
        ClickCell(game, FirstPairCell(game));
        ASSERT_EQ(game.State(), GameState::bursting);
        EXPECT_EQ(Bytes(JournalFile()).size(), 12u);
    }
    EXPECT_TRUE(Bytes(JournalFile()).empty());
}

// The options file was damaged: the game in progress comes back from its game file alone, at
// the level the file was recorded at.
TEST_F(RecoveryTest, ALostSavedGameIsRebuiltFromItsFile) {
    Level = 2;
    Random::Seed(11);
    std::vector<std::string> board;
    int score = 0;
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        for (int i = 0; i < 3; ++i) ClickCell(game, FirstPairCell(game));
        board = Picture(game);
        score = game.Score();
    }
    config.Parse("");
    Level = 0;
    gameSaved = false;
    TestGame rebuilt;
    ASSERT_TRUE(rebuilt.ResumeFromRecord());
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(Picture(rebuilt), board);
    EXPECT_EQ(rebuilt.Score(), score);
    EXPECT_EQ(rebuilt.State(), GameState::awaitingClick);
    EXPECT_TRUE(gameSaved) << "and saved again at once";
    EXPECT_TRUE(rebuilt.CanUndo());
    ClickCell(rebuilt, FirstPairCell(rebuilt));
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(rebuilt, 4));
}

TEST_F(RecoveryTest, NothingIsRebuiltFromAFileWithoutAGameToGoOn) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"no file", [](const std::string& file) { fs::remove(file); }},
        {"a file cut inside the board", [](const std::string& file) { fs::resize_file(file, 300); }},
        {"a click that makes no move",
         [](const std::string& file) {
             std::vector<uint8_t> bytes;
             ASSERT_TRUE(ReadWholeFile(file, bytes, SIZE_MAX));
             const int32_t outside = 5000;
             for (int i = 0; i < 4; ++i) bytes[bytes.size() - 8 + i] = static_cast<uint8_t>(outside >> (8 * i));
             ASSERT_TRUE(WriteFileAtomically(file, bytes.data(), bytes.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level = 1;
        {
            TestGame game;
            ASSERT_TRUE(game.NewGame(false));
            ClickCell(game, FirstPairCell(game));
        }
        c.spoil(CurrentFile());
        config.Parse("");
        Level = 0;
        TestGame rebuilt;
        EXPECT_FALSE(rebuilt.ResumeFromRecord());
        EXPECT_EQ(Level, 0) << "the level stays the player's";
    }
}

// A resumed game whose file does not lead to it: the file is left alone, the game's end makes
// no replay of another game, and the next game records a file of its own.
TEST_F(RecoveryTest, AGameWhoseFileShowsAnotherGameRecordsNothing) {
    Random::Seed(3);
    {
        TestGame game;
        ASSERT_TRUE(game.NewGame(false));
        ClickCell(game, FirstPairCell(game));
    }
    std::vector<uint8_t> spoilt = Bytes(CurrentFile());
    spoilt[8 + 2 * (BoardCells - 1)] ^= 1;  // the last cell's draw: another board
    ASSERT_TRUE(WriteFileAtomically(CurrentFile(), spoilt.data(), spoilt.size()));

    TestGame resumed;
    ASSERT_TRUE(resumed.Resume());
    int moves = 0;
    while (resumed.State() == GameState::awaitingClick && FirstPairCell(resumed) >= 0) {
        ClickCell(resumed, FirstPairCell(resumed));
        ++moves;
    }
    ASSERT_GT(moves, 0);
    EXPECT_EQ(Bytes(CurrentFile()), spoilt);
    EXPECT_FALSE(fs::exists(JournalFile()) && !Bytes(JournalFile()).empty());
    resumed.FinishGame();
    EXPECT_FALSE(fs::exists(ReplayFile()));

    ASSERT_TRUE(resumed.NewGame(false));
    ClickCell(resumed, FirstPairCell(resumed));
    ASSERT_NO_FATAL_FAILURE(ExpectFileReplaysTo(resumed, 1));
}

}  // namespace
