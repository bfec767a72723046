// The failed saves the player is told about: one warning while any file's last write failed,
// and one line on standard error per kind of failure.
#include "common/SaveProblems.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/file_io.h"
#include "temp_folder.h"

namespace rubello {
namespace {

class SaveProblemsTest : public ::testing::Test {
protected:
    // The report state is shared by the whole process, so it is cleared both before and after each
    // test.
    void SetUp() override { SaveProblems::Reset(); }
    void TearDown() override { SaveProblems::Reset(); }
};

TEST_F(SaveProblemsTest, TheWarningStandsUntilEveryFailedFileWasWrittenAgain) {
    ::testing::internal::CaptureStderr();
    // A successful write with no earlier failure raises no warning.
    SaveProblems::Report("/home/p/rubello/sv.dat", true, "");
    EXPECT_EQ(SaveProblems::Warning(), "");
    const uint64_t quiet = SaveProblems::Generation();
    SaveProblems::Report("/home/p/rubello/sv.dat", true, "");
    EXPECT_EQ(SaveProblems::Generation(), quiet) << "nothing changed";

    SaveProblems::Report("/home/p/rubello/sv.dat", false, "Permission denied");
    SaveProblems::Report("/home/p/rubello/ZarnikSquares_curr.dat", false, "Permission denied");
    // The repeated failure for sv.dat prints nothing new: only the two distinct reasons appear on
    // standard error.
    SaveProblems::Report("/home/p/rubello/sv.dat", false, "Permission denied");
    EXPECT_NE(SaveProblems::Generation(), quiet);
    EXPECT_EQ(SaveProblems::Warning(), "Cannot save your game in /home/p/rubello: Permission denied");
    SaveProblems::Report("/home/p/rubello/ZarnikSquares_curr.dat", false, "No space left on device");
    // The warning shows the reason most recently reported among the files that still fail.
    EXPECT_EQ(SaveProblems::Warning(), "Cannot save your game in /home/p/rubello: No space left on device");

    SaveProblems::Report("/home/p/rubello/ZarnikSquares_curr.dat", true, "");
    // Once the save file succeeds, the options file's standing "Permission denied" becomes the
    // warning again.
    EXPECT_EQ(SaveProblems::Warning(), "Cannot save your game in /home/p/rubello: Permission denied")
        << "the options file still fails";
    SaveProblems::Report("/home/p/rubello/sv.dat", true, "");
    EXPECT_EQ(SaveProblems::Warning(), "");
    // The warning returns, but this reason was already printed, so standard error gets no third
    // line.
    SaveProblems::Report("/home/p/rubello/sv.dat", false, "Permission denied");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Cannot save your game in /home/p/rubello: Permission denied\n"
              "Cannot save your game in /home/p/rubello: No space left on device\n");
}

TEST_F(SaveProblemsTest, AFailedWriteSaysWhy) {
    testing::TempFolder dir;
    // A folder sitting where the file should go makes the write fail with the system's "Is a
    // directory".
    std::filesystem::create_directory(dir.File("sv.dat"));
    std::string why;
    EXPECT_FALSE(WriteFileAtomically(dir.File("sv.dat"), "x", 1, &why));
    EXPECT_EQ(why, "Is a directory");
    // Using a plain file as the parent folder fails with "Not a directory".
    EXPECT_FALSE(WriteFileAtomically(dir.Write("plain", "x") + "/sv.dat", "x", 1, &why));
    EXPECT_EQ(why, "Not a directory");
}

}  // namespace
}  // namespace rubello
