// Whole-file reads and atomic replacement.
#include "common/file_io.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "temp_folder.h"

namespace fs = std::filesystem;
using namespace rubello;

namespace {

// Each test gets its own temporary folder; `dir` below it does not exist until a write creates it.
class FileIoTest : public ::testing::Test {
protected:
    rubello::testing::TempFolder temp{"rubello-file-io"};
    // Not made yet: the writes must create it.
    fs::path dir = temp.path / "files";
};

}  // namespace

// The write creates both missing folders "files" and "a" before it writes b.dat.
TEST_F(FileIoTest, WritesCreatesFoldersAndReadsBack) {
    std::string path = (dir / "a" / "b.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "hello", 5));
    std::vector<uint8_t> bytes;
    // SIZE_MAX as the limit means no size limit.
    ASSERT_TRUE(ReadWholeFile(path, bytes, SIZE_MAX));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST_F(FileIoTest, ReplacesWithoutLeavingTemporaryFiles) {
    std::string path = (dir / "f.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "old content", 11));
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes, SIZE_MAX));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    // Only f.dat is left in the folder, so the replacing write removed its temporary.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, FailedWriteLeavesOldFileAndMissingReadLeavesBufferAlone) {
    fs::create_directories(dir / "folder");
    // A folder cannot be replaced by a file: the rename fails and nothing else changes.
    EXPECT_FALSE(WriteFileAtomically((dir / "folder").string(), "x", 1));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    // The buffer starts with three bytes so that a failed read can be seen to leave it untouched.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadWholeFile((dir / "missing").string(), bytes, SIZE_MAX));
    EXPECT_FALSE(ReadWholeFile((dir / "folder").string(), bytes, SIZE_MAX))
        << "a folder is not a file to read";
    EXPECT_EQ(bytes.size(), 3u);
}

// The limit is inclusive: an 8-byte file is read with a limit of 8 but refused with 7 or 0, and a
// refused read keeps the single byte that was already in the buffer.
TEST_F(FileIoTest, RefusesAFileOverItsLimitFromItsSizeAlone) {
    fs::create_directories(dir);
    const std::string path = (dir / "f.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "12345678", 8));
    struct Case {
        size_t limit;
        bool read;
    };
    for (const Case& c : {Case{8, true}, Case{100, true}, Case{7, false}, Case{0, false}}) {
        std::vector<uint8_t> bytes{9};
        std::string why;
        EXPECT_EQ(ReadWholeFile(path, bytes, c.limit, &why), c.read) << c.limit;
        EXPECT_EQ(bytes.size(), c.read ? 8u : 1u) << c.limit;
        EXPECT_EQ(IsFileWithinSize(path, c.limit), c.read) << c.limit;
        if (!c.read) {
            EXPECT_EQ(why, "larger than " + std::to_string(c.limit) + " bytes");
        }
    }
    // A sparse file of 200 MB costs nothing to make and would cost its size to read.
    const std::string huge = (dir / "huge.dat").string();
    // 200 << 20 = 209715200 bytes, far above the 1048576-byte limit used below.
    fs::resize_file(fs::path(path), 200u << 20);
    fs::rename(path, huge);
    std::vector<uint8_t> bytes;
    std::string why;
    EXPECT_FALSE(ReadWholeFile(huge, bytes, 1 << 20, &why));
    EXPECT_EQ(why, "larger than 1048576 bytes");
    // A capacity of 0 shows that the size check happens before any buffer is reserved.
    EXPECT_EQ(bytes.capacity(), 0u) << "nothing is reserved for a refused file";
}

// Both the reader and the size check give the same reason text for a missing path and for a
// folder.
TEST_F(FileIoTest, NamesWhyAFileCannotBeRead) {
    fs::create_directories(dir / "folder");
    for (const auto& [name, expected] :
         {std::pair{"missing", "no such file"}, std::pair{"folder", "is a folder"}}) {
        std::vector<uint8_t> bytes;
        std::string why, whySized;
        EXPECT_FALSE(ReadWholeFile((dir / name).string(), bytes, SIZE_MAX, &why));
        EXPECT_FALSE(IsFileWithinSize((dir / name).string(), SIZE_MAX, &whySized));
        EXPECT_EQ(why, expected);
        EXPECT_EQ(whySized, expected);
    }
}

// Only names ending in ".tmp" plus six letters or digits, and last written at least five minutes
// ago, count as stale: the recent temporary, the plain file, "tmpfile" and the six characters with
// a '-' all stay, so 2 are removed.
TEST_F(FileIoTest, RemovesOnlyOldTemporariesOfKilledWrites) {
    fs::create_directories(dir);
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    struct Case {
        const char* name;
        bool old;
        bool removed;
    } cases[] = {
        {"sv.dat.tmpAb12Cd", true, true},    // a write killed long ago
        {"game7.dat.tmpz9Y8x7", true, true},
        {"sv.dat.tmpQw34Er", false, false},  // a write that may still be running
        {"sv.dat", true, false},
        {"notes.tmpfile", true, false},      // not the six characters of a temporary
        {"sv.dat.tmpAb-2Cd", true, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileAtomically((dir / c.name).string(), "x", 1));
        if (c.old) fs::last_write_time(dir / c.name, old);
    }
    EXPECT_EQ(RemoveStaleTemporaries(dir.string()), 2);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    // A folder that does not exist removes nothing and returns 0.
    EXPECT_EQ(RemoveStaleTemporaries((dir / "missing").string()), 0);
}
