// The game-file store: recording, appending after a restart, finishing, and reading back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/file_io.h"
#include "game/SaveReplay.h"
#include "game/board_fakes.h"
#include "game/game_flags.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using namespace rubello;

namespace {

// Each test gets its own temporary folder, and prefix names the game files inside it.
class SaveReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = (dir / "ZarnikSquares").string();
    }
    void TearDown() override {
        // demoRunning is a global that one test sets; clearing it here lets later tests record
        // again.
        demoRunning = false;
    }

    std::vector<uint8_t> Bytes(const std::string& path) {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes, SIZE_MAX);
        return bytes;
    }
    void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(WriteFileAtomically(path, bytes.data(), bytes.size()));
    }
    // Records a new game's header and board as the game does, then flushes it.
    void RecordBoard(SaveReplay& store, int level) {
        // The header is eight bytes, level then type, and each of the 289 draws adds two bytes, so
        // after the flush the file holds 8 + 578 bytes.
        store.StartRecording(level, 0);
        for (int i = 0; i < 289; ++i) store.RecordRandom(i % 6);
        store.Flush();
    }

    rubello::testing::TempFolder temp{"rubello-save-replay"};
    fs::path dir = temp.path;
    std::string prefix;
};

// Encodes each value as four little-endian bytes, the form the header's level and type and each
// click coordinate take in the file; -7 becomes F9 FF FF FF.
std::vector<uint8_t> Le32(std::initializer_list<int32_t> values) {
    std::vector<uint8_t> bytes;
    for (int32_t v : values) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    return bytes;
}

}  // namespace

TEST_F(SaveReplayTest, NamesFollowThePrefixAndDefaultToDefDat) {
    SaveReplay store;
    // Before SetNames both paths are def.dat; after it the prefix gets _curr.dat for the game
    // being recorded and _repl.dat for the finished one.
    EXPECT_EQ(store.CurrentPath(), "def.dat");
    EXPECT_EQ(store.ReplayPath(), "def.dat");
    store.SetNames("ZarnikSquares");
    EXPECT_EQ(store.CurrentPath(), "ZarnikSquares_curr.dat");
    EXPECT_EQ(store.ReplayPath(), "ZarnikSquares_repl.dat");
}

TEST_F(SaveReplayTest, FinishedGameReplaysDrawForDrawAndClickForClick) {
    // A negative coordinate and one past 16 bits show that clicks keep full 32-bit values, unlike
    // draws.
    const std::vector<std::pair<int, int>> clicks{{100, 200}, {-7, 65536}, {555, 14}};
    {
        SaveReplay store;
        store.SetNames(prefix);
        RecordBoard(store, 2);
        EXPECT_EQ(fs::file_size(store.CurrentPath()), 8u + 578u);
        for (auto [x, y] : clicks) {
            store.RecordClick(x, y);
            store.Flush();
        }
        store.FinishRecording();
        EXPECT_FALSE(store.IsRecording());
    }
    SaveReplay store;
    store.SetNames(prefix);
    // Each click adds eight bytes, x then y, so three clicks give 8 + 578 + 24 bytes;
    // FinishRecording copied the current file byte for byte.
    EXPECT_EQ(fs::file_size(store.ReplayPath()), 8u + 578u + 8u * clicks.size());
    EXPECT_EQ(Bytes(store.ReplayPath()), Bytes(store.CurrentPath()));

    int level = -1, type = -1;
    ASSERT_TRUE(store.ReadReplayHeader(level, type));
    EXPECT_EQ(level, 2);
    EXPECT_EQ(type, 0);
    // Every replay starts again from the first draw.
    for (int pass = 0; pass < 2; ++pass) {
        // OpenReplay rewinds to the first draw each time, so the second pass reads the same
        // sequence again.
        ASSERT_TRUE(store.OpenReplay());
        for (int i = 0; i < 289; ++i) {
            int value = -1;
            ASSERT_TRUE(store.ReadRandom(value));
            ASSERT_EQ(value, i % 6);
        }
        for (auto [x, y] : clicks) {
            int rx = 0, ry = 0;
            ASSERT_TRUE(store.ReadClick(rx, ry));
            EXPECT_EQ(rx, x);
            EXPECT_EQ(ry, y);
        }
        int x = 0, y = 0;
        EXPECT_FALSE(store.ReadClick(x, y));
    }
    store.CloseReplay();
    int value = 0;
    EXPECT_FALSE(store.ReadRandom(value));
}

TEST_F(SaveReplayTest, ResumedGameAppendsToTheInterruptedFile) {
    {
        SaveReplay store;
        store.SetNames(prefix);
        RecordBoard(store, 1);
        store.RecordClick(1, 2);
        // Only entries flushed before the store is destroyed survive: (1, 2) reaches the file,
        // while the (3, 4) recorded after it stays in the buffer and is lost.
        store.Flush();
        // A move interrupted by quitting never reaches the file.
        store.RecordClick(3, 4);
    }
    SaveReplay store;
    store.SetNames(prefix);
    // Reads the interrupted current file back and resumes recording after its last entry.
    store.OpenForAppend();
    ASSERT_TRUE(store.IsRecording());
    store.RecordClick(5, 6);
    store.Flush();
    store.FinishRecording();

    // Header for level 1 and type 0, the 289 draws as two bytes each, then clicks (1, 2) and (5,
    // 6), with the lost (3, 4) absent.
    auto expected = Le32({1, 0});
    for (int i = 0; i < 289; ++i) expected.insert(expected.end(), {static_cast<uint8_t>(i % 6), 0});
    for (auto v : Le32({1, 2, 5, 6})) expected.push_back(v);
    EXPECT_EQ(Bytes(store.ReplayPath()), expected);
}

TEST_F(SaveReplayTest, NewRecordingReplacesTheFileAndDropsStaleEntries) {
    SaveReplay store;
    store.SetNames(prefix);
    RecordBoard(store, 0);
    store.RecordClick(9, 9);  // a move still playing when a new game starts
    // CloseRecording discards the unflushed (9, 9), and StartRecording then rewrites the file from
    // scratch instead of appending.
    store.CloseRecording();
    store.StartRecording(2, 0);
    store.RecordRandom(0x12345);
    store.Flush();
    // Only a draw's low 16 bits are kept: 0x12345 is stored as 45 23, after the level 2, type 0
    // header.
    EXPECT_EQ(Bytes(store.CurrentPath()), (std::vector<uint8_t>{2, 0, 0, 0, 0, 0, 0, 0, 0x45, 0x23}));
}

TEST_F(SaveReplayTest, WithoutAnOpenFileEntriesAreDroppedAndNothingIsCopied) {
    SaveReplay store;
    store.SetNames(prefix);
    // With no recording started the store still buffers: two bytes for the draw and eight for the
    // click make a Length of 10, which Flush drops without creating a file.
    store.RecordRandom(3);
    store.RecordClick(1, 2);
    EXPECT_EQ(store.Length(), 10);
    store.Flush();
    EXPECT_EQ(store.Length(), 0);
    EXPECT_FALSE(fs::exists(store.CurrentPath()));

    Write(store.ReplayPath(), {7, 7});
    // FinishRecording with no current file on disk leaves an existing replay file as it is.
    store.FinishRecording();
    EXPECT_EQ(Bytes(store.ReplayPath()), (std::vector<uint8_t>{7, 7})) << "no current file: replay untouched";
}

TEST_F(SaveReplayTest, FailedFlushKeepsTheEntriesForTheNextOne) {
    SaveReplay store;
    store.SetNames(prefix);
    RecordBoard(store, 0);
    // A folder in the file's place makes the replacement fail.
    fs::remove(store.CurrentPath());
    // While a folder holds the file's name the replacement fails; the later flush writes the
    // header, the draws and both clicks, so each flush writes the whole recording and a failed one
    // loses nothing.
    fs::create_directory(store.CurrentPath());
    store.RecordClick(1, 2);
    store.Flush();
    EXPECT_TRUE(fs::is_directory(store.CurrentPath()));
    fs::remove(store.CurrentPath());
    store.RecordClick(3, 4);
    store.Flush();
    EXPECT_EQ(fs::file_size(store.CurrentPath()), 8u + 578u + 16u);
}

// A sink that keeps every write until it is settled, as a busy writer thread would.
class HeldSink : public FileSink {
public:
    // Queues each whole-file replacement instead of writing it, so the store faces writes that are
    // still pending.
    void Replace(const std::string& path, std::vector<uint8_t> content) override {
        held.emplace_back(path, std::move(content));
    }
    // Writes the queued files in the order they arrived, then forgets them.
    void Settle() override {
        for (auto& [path, content] : held) ASSERT_TRUE(WriteFileAtomically(path, content.data(), content.size()));
        held.clear();
    }
    std::vector<std::pair<std::string, std::vector<uint8_t>>> held;
};

TEST_F(SaveReplayTest, WithASinkWritesWaitThereUntilTheStoreReadsItsFilesBack) {
    HeldSink sink;
    SaveReplay store;
    store.SetNames(prefix);
    store.SetSink(&sink);
    RecordBoard(store, 1);
    store.RecordClick(1, 2);
    store.Flush();
    // StartRecording writes the header directly, while the board's flush and the click's flush
    // both wait in the sink.
    EXPECT_EQ(fs::file_size(store.CurrentPath()), 8u) << "the header alone is written at once";
    ASSERT_EQ(sink.held.size(), 2u);
    EXPECT_EQ(sink.held.back().second.size(), 8u + 578u + 8u) << "each write carries the whole file";

    // A resumed game reads the file only once the sink has written it.
    SaveReplay resumed;
    resumed.SetNames(prefix);
    resumed.SetSink(&sink);
    // OpenForAppend settles the sink before reading, so it finds the recorded click instead of a
    // bare header.
    resumed.OpenForAppend();
    EXPECT_EQ(resumed.RecordedMoves(), 1);

    // The replay is the recorded game, and reading it waits for the sink too.
    resumed.RecordClick(3, 4);
    // FinishRecording also writes the unflushed (3, 4): the replay holds both clicks, 8 + 578 + 16
    // bytes, and matches the current file.
    resumed.FinishRecording();
    int level = -1, type = -1;
    ASSERT_TRUE(resumed.ReadReplayHeader(level, type));
    EXPECT_EQ(level, 1);
    EXPECT_EQ(fs::file_size(resumed.ReplayPath()), 8u + 578u + 16u);
    EXPECT_EQ(Bytes(resumed.ReplayPath()), Bytes(resumed.CurrentPath()));

    // A new game's header is not overwritten by the previous game's late writes.
    store.RecordClick(5, 6);
    store.Flush();
    store.CloseRecording();
    // The old game's held write is settled before the new header goes out, so the file ends as
    // just the level 2 header with nothing pending.
    store.StartRecording(2, 0);
    EXPECT_EQ(Bytes(store.CurrentPath()), Le32({2, 0}));
    EXPECT_TRUE(sink.held.empty());
}

TEST_F(SaveReplayTest, LongRecordingsFlushEarly) {
    SaveReplay store;
    store.SetNames(prefix);
    store.StartRecording(0, 0);
    // The 60000 draws would be 120000 bytes; the store writes early whenever the buffer would pass
    // BufferSize, and the final Flush writes the rest.
    for (int i = 0; i < 60000; ++i) store.RecordRandom(i);
    EXPECT_LE(store.Length(), SaveReplay::BufferSize);
    store.Flush();
    EXPECT_EQ(fs::file_size(store.CurrentPath()), 8u + 120000u);

    // A click never straddles an early flush: the file keeps ending on a whole entry.
    for (int i = 0; i < 49998; ++i) store.RecordRandom(i);
    // The 99996 bytes of the 49998 draws are written before the click enters the buffer, which
    // then holds only the click's eight bytes.
    store.RecordClick(1, 2);
    EXPECT_EQ(fs::file_size(store.CurrentPath()), 8u + 120000u + 99996u);
    EXPECT_EQ(store.Length(), 8);
}

TEST_F(SaveReplayTest, DemoAndReplayRecordNothing) {
    SaveReplay store;
    store.SetNames(prefix);
    Write(store.CurrentPath(), {1, 2, 3});
    Write(store.ReplayPath(), {4, 5, 6});
    // With demoRunning set, starting, appending and recording are all ignored: nothing is
    // buffered, neither file changes, and FinishRecording copies nothing.
    demoRunning = true;
    store.StartRecording(1, 0);
    store.OpenForAppend();
    store.RecordRandom(1);
    store.RecordClick(1, 1);
    store.Flush();
    store.FinishRecording();
    EXPECT_FALSE(store.IsRecording());
    EXPECT_EQ(store.Length(), 0);
    EXPECT_EQ(Bytes(store.CurrentPath()), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(Bytes(store.ReplayPath()), (std::vector<uint8_t>{4, 5, 6}));
}

TEST_F(SaveReplayTest, HeaderIsCheckedBeforeAReplayStarts) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool valid;
    } cases[] = {
        {"master level", Le32({2, 0}), true},
        {"level 3", Le32({3, 0}), false},
        {"negative level", Le32({-1, 0}), false},
        {"game type 3", Le32({0, 3}), false},
        {"shorter than a header", {0, 0, 0, 0, 0, 0, 0}, false},
        {"empty", {}, false},
    };
    // Only levels 0 to 2, types below 3 and at least eight bytes pass; on failure the outputs keep
    // the 7s they held.
    for (const auto& c : cases) {
        SaveReplay store;
        store.SetNames(prefix);
        Write(store.ReplayPath(), c.bytes);
        int level = 7, type = 7;
        EXPECT_EQ(store.ReadReplayHeader(level, type), c.valid) << c.what;
        if (!c.valid) {
            EXPECT_EQ(level, 7) << c.what;
        }
    }
    SaveReplay store;
    store.SetNames((dir / "missing").string());
    int level = 0, type = 0;
    EXPECT_FALSE(store.ReadReplayHeader(level, type));
    EXPECT_FALSE(store.OpenReplay());
}

TEST_F(SaveReplayTest, AnOversizedGameFileIsTreatedAsMissing) {
    SaveReplay store;
    store.SetNames(prefix);
    RecordBoard(store, 1);
    store.CloseRecording();
    // FinishRecording still copies after CloseRecording, which gives the resize of the replay file
    // below a file to work on.
    store.FinishRecording();
    // Both files keep their valid header but grow (sparse) to 200 MB.
    fs::resize_file(store.CurrentPath(), 200u << 20);
    fs::resize_file(store.ReplayPath(), 200u << 20);
    // Files this large are refused when read, so the header read leaves its outputs alone,
    // OpenReplay fails, OpenForAppend does not resume and FinishRecording copies nothing.
    int level = 7, type = 7;
    EXPECT_FALSE(store.ReadReplayHeader(level, type));
    EXPECT_EQ(level, 7);
    EXPECT_FALSE(store.OpenReplay());
    store.OpenForAppend();
    EXPECT_FALSE(store.IsRecording()) << "nothing is appended to a file that was not read";
    store.FinishRecording();
    EXPECT_EQ(fs::file_size(store.ReplayPath()), 200u << 20) << "nothing copied either";
}

TEST_F(SaveReplayTest, TruncatedFilesEndCleanly) {
    SaveReplay store;
    store.SetNames(prefix);
    // A draw, then half of a draw.
    Write(store.ReplayPath(), {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0x01});
    ASSERT_TRUE(store.OpenReplay());
    int value = 0;
    ASSERT_TRUE(store.ReadRandom(value));
    EXPECT_EQ(value, 0xFFFF);
    EXPECT_FALSE(store.ReadRandom(value));

    // Half of a click.
    Write(store.ReplayPath(), {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2});
    ASSERT_TRUE(store.OpenReplay());
    int x = -1, y = -1;
    // Five of a click's eight bytes are present, so no partial click is returned.
    EXPECT_FALSE(store.ReadClick(x, y));

    // Shorter than the header: opens, but holds no entries.
    Write(store.ReplayPath(), {1, 2, 3});
    ASSERT_TRUE(store.OpenReplay());
    EXPECT_FALSE(store.ReadRandom(value));
}

TEST_F(SaveReplayTest, RecordedGameReplaysToTheSameBoards) {
    using rubello::testing::FakeOwner;
    using rubello::testing::TestBoard;
    // Play a headless game, recording as the game does: the board's draws reach the file when
    // the board is ready, each click when its move is complete.
    FakeOwner player;
    player.coloursLeft = 4;
    player.store.SetNames(prefix);
    // Recording starts first so that the draws NewBoard makes while dealing land in this file,
    // flushed once the board is ready.
    player.store.StartRecording(0, 0);
    TestBoard board(player);
    player.driven = &board;
    ASSERT_TRUE(board.NewBoard(false));
    EXPECT_EQ(fs::file_size(player.store.CurrentPath()), 8u + 578u);
    std::vector<std::vector<std::string>> played;
    for (int move = 0; move < 12 && !board.IsGameOver(); ++move) {
        int index = 0;
        while (board.GroupSize(index) < 2) ++index;
        int x = 0, y = 0;
        board.CellOrigin(index, x, y);
        board.BurstAt(x + 5, y + 5);
        player.store.RecordClick(x + 5, y + 5);
        player.store.Flush();
        played.push_back(board.Picture());
    }
    player.store.FinishRecording();

    FakeOwner viewer;
    viewer.coloursLeft = 4;
    viewer.store.SetNames(prefix);
    ASSERT_TRUE(viewer.store.OpenReplay());
    // The viewer's owner gets the 289 recorded draws before its board is dealt, so the replayed
    // board starts from the same deal.
    for (int i = 0, value = 0; i < 289 && viewer.store.ReadRandom(value); ++i) viewer.draws.push_back(value);
    ASSERT_EQ(viewer.draws.size(), 289u);
    TestBoard replayed(viewer);
    viewer.driven = &replayed;
    ASSERT_TRUE(replayed.NewBoard(false));
    std::vector<std::vector<std::string>> seen;
    // Replays the recorded clicks in turn; the picture after each burst must match the played
    // game's.
    for (int x = 0, y = 0; viewer.store.ReadClick(x, y);) {
        replayed.BurstAt(x, y);
        seen.push_back(replayed.Picture());
    }
    EXPECT_EQ(seen, played);
}
