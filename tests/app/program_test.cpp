// Start-up and shutdown of the whole program: the window, the options file, missing data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/OMainWindow.h"
#include "screens/AMainWindow.h"
#include "screens/AWndIntro.h"
#include "screens/AWndReclam.h"
#include "screens/screens.h"
#include "platform/headless/HeadlessPlatform.h"
#include "program_fixture.h"

namespace rubello {
namespace {

using apptest::HaveDataTree;
using apptest::ProgramRun;
using apptest::TempFolder;
namespace fs = std::filesystem;

// A data tree of links to the build's files, whose entries a test may remove.
void LinkDataTree(const std::string& to) {
    // The iterator lists a folder before what it holds, so each folder exists before the links
    // made in it. Removing a link leaves the build's file in place.
    for (const auto& entry : fs::recursive_directory_iterator(RUBELLO_DATA_DIR)) {
        const fs::path target = fs::path(to) / fs::relative(entry.path(), RUBELLO_DATA_DIR);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else {
            fs::create_symlink(entry.path(), target);
        }
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Program, StartsTitledWithItsIconAndWritesTheOptionsFileWhenClosed) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    ASSERT_TRUE(program.Run("wait 500\n")) << program.error;
    EXPECT_EQ(program.run->exitCode, 0);
    EXPECT_EQ(program.run->Headless().Title(), "Rubello");
    EXPECT_EQ(program.run->Headless().IconWidth(), 64) << "the data tree's icon";
    EXPECT_EQ(program.run->Headless().IconHeight(), 64);
    // home is a new folder, so the options file can only have come from this run.
    EXPECT_TRUE(fs::is_regular_file(home.File("sv.dat")));
}

TEST(Program, TheIntroComesFirstAndAKeyHandsOverToTheMainScreen) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    program.At(50, [](ScriptedRun& run) {
        EXPECT_EQ(currentEngine, introScreen);
        // Centred on the headless 1024 x 768 screen with the intro's size and round corners.
        EXPECT_EQ(run.Headless().Placement(), (Rect{312, 184, 712, 584}));
        EXPECT_FALSE(run.Headless().Shape().empty());
        EXPECT_EQ(run.Window().GetTickPeriod(), 1);
        EXPECT_EQ(mainScreen->game, nullptr);
    });
    program.At(200, [](ScriptedRun& run) {
        EXPECT_EQ(currentEngine, mainScreen);
        // After the key at 100 ms, the 800 x 600 main window is centred: (1024 - 800) / 2 = 112
        // and (768 - 600) / 2 = 84. Its tick is 10 ms.
        EXPECT_EQ(run.Headless().Placement(), (Rect{112, 84, 912, 684}));
        EXPECT_NE(mainScreen->game, nullptr);
        EXPECT_EQ(run.Window().GetTickPeriod(), 10);
    });
    ASSERT_TRUE(program.Run("wait 100\nkey Space\nwait 100\n")) << program.error;
}

// On a desktop that holds it the window opens at twice the size, centred; the game still sees
// its 800 x 600 picture and takes clicks on it.
TEST(Program, ALargeDesktopDoublesTheWindowAndClicksStillReachTheBoard) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    // Set before Run, so the window's first placement already sees the large desktop.
    program.run->Headless().SetScreenSize(1920, 1200);
    // The 400 x 400 intro is doubled to 800: (1920 - 800) / 2 = 560 and (1200 - 800) / 2 = 200.
    program.At(50, [](ScriptedRun& run) {
        EXPECT_EQ(run.Window().WindowScale(), 2);
        EXPECT_EQ(run.Headless().Placement(), (Rect{560, 200, 1360, 1000}));  // the intro, 400 x 400
    });
    int score = -1;
    program.At(apptest::DealtMs, [&](ScriptedRun& run) {
        // Doubled to 1600 x 1200, the main window fills the height: (1920 - 1600) / 2 = 160. The
        // width stays 800, so FindPair's coordinates are in the game's picture.
        EXPECT_EQ(run.Headless().Placement(), (Rect{160, 0, 1760, 1200}));
        EXPECT_EQ(run.Window().width, 800);
        int x = 0, y = 0;
        ASSERT_TRUE(apptest::FindPair(run, x, y));
        apptest::ClickAt(run, x, y);
    });
    // Read at 5600 ms, inside a script that runs to 6100; score stays -1 if this check never runs.
    program.At(apptest::DealtMs + 3000, [&](ScriptedRun&) { score = apptest::Snapshot().score; });
    ASSERT_TRUE(program.Run(std::string(apptest::PassIntroAndDeal) + "wait 3500\n")) << program.error;
    EXPECT_GT(score, 0);
}

TEST(Program, TheFirstCloseShowsTheThankYouScreenAndTheSecondEndsTheProgram) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    // 100 ms after the first close, which comes at the deal's end.
    program.At(apptest::DealtMs + 100, [&](ScriptedRun& run) {
        EXPECT_EQ(currentEngine, promoScreen);
        EXPECT_TRUE(run.Window().promoShown);
        EXPECT_TRUE(run.Window().closing);
        EXPECT_EQ(run.Headless().Placement(), (Rect{112, 84, 912, 684}));
    });
    std::string script = std::string(apptest::PassIntroAndDeal) + "close\nwait 200\nclose\nwait 100\n";
    ASSERT_FALSE(program.Run(script));
    EXPECT_EQ(program.error, "line 7: the program had already ended");
    EXPECT_EQ(program.run->exitCode, 0);
    EXPECT_TRUE(fs::is_regular_file(home.File("sv.dat")));
}

TEST(Program, AWindowWhoseStartUpNeverReadTheOptionsLeavesTheFileAlone) {
    TempFolder home;
    apptest::ResetProcessState();
    setenv("RUBELLO_HOME", home.path.c_str(), 1);
    {
        std::ofstream(home.File("sv.dat"), std::ios::binary) << "the player's file";
    }
    // No data tree is needed: the window is only destroyed, never created, and the player's file
    // must read as before.
    OMainWindow window;
    window.AttachPlatform(std::make_unique<HeadlessPlatform>());
    window.OnDestroy();
    EXPECT_EQ(ReadAll(home.File("sv.dat")), "the player's file");
}

TEST(ProgramDeathTest, AMissingClipFileEndsStartUpNamingIt) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder data, home;
    // The cases remove links from this copy, never files from the build's tree.
    LinkDataTree(data.path.string());
    struct Case {
        const char* removed;
        const char* named;
    };
    // Removing the skins' 0s.clp is expected to name clp/skins/0.clp in the message.
    const Case cases[] = {
        {"clp/ball/2.clp", "clp/ball/2.clp"},
        {"clp/skins/0s.clp", "clp/skins/0.clp"},
        {"clp/buttons/32.clp", "clp/buttons/32.clp"},
    };
    for (const Case& c : cases) {
        const fs::path removed = data.path / c.removed;
        const fs::path kept = removed.string() + ".kept";
        // Renamed aside and back after the check, so each case misses only its own file.
        fs::rename(removed, kept);
        // The death test runs the test again in a new process, with data folders of its own.
        const std::string message = "/" + std::string(c.named) + " not found. Please reinstall game.";
        EXPECT_EXIT(
            {
                ProgramRun program(home);
                setenv("RUBELLO_DATA", data.path.c_str(), 1);
                program.Run("wait 100\n");
            },
            ::testing::ExitedWithCode(255),
            ::testing::AllOf(::testing::HasSubstr("Error: file /"), ::testing::HasSubstr(message)))
            << c.removed;
        fs::rename(kept, removed);
    }
}

}  // namespace
}  // namespace rubello
