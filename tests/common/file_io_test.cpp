// Whole-file reads and atomic replacement.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.h"

namespace fs = std::filesystem;
using namespace rubello;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rubello_file_io_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

}  // namespace

TEST_F(FileIoTest, WritesCreatesFoldersAndReadsBack) {
    std::string path = (dir / "a" / "b.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "hello", 5));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello");
}

TEST_F(FileIoTest, ReplacesWithoutLeavingTemporaryFiles) {
    std::string path = (dir / "f.dat").string();
    ASSERT_TRUE(WriteFileAtomically(path, "old content", 11));
    ASSERT_TRUE(WriteFileAtomically(path, "new", 3));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileIoTest, FailedWriteLeavesOldFileAndMissingReadLeavesBufferAlone) {
    fs::create_directories(dir / "folder");
    // A folder cannot be replaced by a file: the rename fails and nothing else changes.
    EXPECT_FALSE(WriteFileAtomically((dir / "folder").string(), "x", 1));
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(ReadWholeFile((dir / "missing").string(), bytes));
    EXPECT_FALSE(ReadWholeFile((dir / "folder").string(), bytes)) << "a folder is not a file to read";
    EXPECT_EQ(bytes.size(), 3u);
}
