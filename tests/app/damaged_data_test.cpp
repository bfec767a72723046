// Start-up with a data file that is there but damaged or oversized: the player still gets the
// reinstall message and exit status 255, and stderr names the real reason on one line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_fixture.h"

namespace rubello {
namespace {

using apptest::HaveDataTree;
using apptest::ProgramRun;
using apptest::TempFolder;
namespace fs = std::filesystem;

// Links every data file into `to` except `replaced`, which becomes a file of its own.
void LinkDataTreeReplacing(const std::string& to, const std::string& replaced, const std::string& bytes) {
    for (const auto& entry : fs::recursive_directory_iterator(RUBELLO_DATA_DIR)) {
        const fs::path relative = fs::relative(entry.path(), RUBELLO_DATA_DIR);
        const fs::path target = fs::path(to) / relative;
        if (entry.is_directory())
            fs::create_directories(target);
        else if (relative != replaced)
            fs::create_symlink(entry.path(), target);
        else
            std::ofstream(target, std::ios::binary) << bytes;
    }
}

TEST(DamagedDataDeathTest, ADamagedClipEndsStartUpWithTheReinstallMessageAndItsReason) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Case {
        const char* what;
        std::string bytes;
        bool oversized;
        const char* reason;
    };
    const Case cases[] = {
        {"not a clip", "not a clip file at all", false, "does not load: [^\n]+"},
        {"oversized", "", true, "does not load: cannot read the file \\(larger than 67108864 bytes\\)"},
    };
    for (const Case& c : cases) {
        TempFolder data, home;
        LinkDataTreeReplacing(data.path.string(), "clp/ball/2.clp", c.bytes);
        const std::string path = data.File("clp/ball/2.clp");
        if (c.oversized) fs::resize_file(path, 200u << 20);
        // The reason line, then the required message, and nothing else. The death test runs in a
        // new process with data folders of its own, so the folder's name differs.
        const std::string file = "[^ ]+/clp/ball/2\\.clp";
        const std::string expected = "^Rubello: clip " + file + " " + c.reason + "\nError: file " + file +
                                     " not found\\. Please reinstall game\\.\n$";
        EXPECT_EXIT(
            {
                ProgramRun program(home);
                setenv("RUBELLO_DATA", data.path.c_str(), 1);
                program.Run("wait 100\n");
            },
            ::testing::ExitedWithCode(255), ::testing::ContainsRegex(expected))
            << c.what;
    }
}

}  // namespace
}  // namespace rubello
