// Saves survive the writer being killed at any moment and a full disk: the game always reads
// back the complete old or the complete new options file and game file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "common/Random.h"
#include "common/file_io.h"
#include "game/save_rounds.h"
#include "tools/tool_runner.h"

namespace rubello {
namespace {

namespace fs = std::filesystem;
using savetest::CheckFolder;
using savetest::FolderRounds;
using savetest::WriteRound;

// 100 kills by default; scripts/save-safety asks for more.
int KillCount() {
    const char* rounds = std::getenv("RUBELLO_CRASH_ROUNDS");
    return rounds ? std::atoi(rounds) : 100;
}

bool WaitForFile(const fs::path& path) {
    for (int i = 0; i < 1000; ++i) {
        if (fs::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

pid_t StartWriter(const std::string& folder) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(SAVE_WRITER, "save_writer", folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

std::vector<uint8_t> Bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    ReadWholeFile(path, bytes, SIZE_MAX);
    return bytes;
}

TEST(SaveSafety, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewSaves) {
    test::TempFolder scratch;
    const std::string folder = scratch.File("home");
    fs::create_directories(folder);
    Random::Seed(20261216);
    const int kills = KillCount();
    std::set<int> optionsRounds, gameRounds;
    int temporaries = 0;
    for (int kill = 0; kill < kills; ++kill) {
        fs::remove(folder + "/ready");
        const pid_t pid = StartWriter(folder);
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForFile(folder + "/ready")) << "the writer never finished its first round";
        // Up to about 33 ms: several rounds, so kills land in every part of a round.
        std::this_thread::sleep_for(std::chrono::microseconds(Random::Next()));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own, status " << status;

        const FolderRounds rounds = CheckFolder(folder);
        ASSERT_EQ(rounds.problem, "") << "after kill " << kill;
        optionsRounds.insert(rounds.options);
        gameRounds.insert(rounds.game);
    }
    for (const auto& entry : fs::directory_iterator(folder))
        temporaries += entry.path().filename().string().find(".tmp") != std::string::npos;
    // The tool reads the options file the last kill left, as the game does.
    const test::ToolResult shown = test::RunTool({"options", "show", folder + "/sv.dat"}, scratch);
    EXPECT_EQ(shown.status, 0) << shown.err;
    // Kills landing at different moments leave different rounds behind.
    EXPECT_GT(optionsRounds.size(), 1u);
    EXPECT_GT(gameRounds.size(), 1u);
    std::printf(
        "%d kills: every save complete; %zu different options rounds and %zu game rounds left; "
        "%d unfinished temporary files left beside them\n",
        kills, optionsRounds.size(), gameRounds.size(), temporaries);
}

// A small file system mounted for the test, unmounted with the object.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& where) : path(where) {
        fs::create_directories(path);
        if (::mount("tmpfs", path.c_str(), "tmpfs", 0, "size=256k,mode=0755") != 0)
            error = std::strerror(errno);
    }
    ~SmallDisk() {
        if (error.empty()) ::umount2(path.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // Writes a filler file until the disk refuses more.
    void Fill() const {
        std::ofstream filler(path + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }

    std::string path;
    std::string error;  // why it could not be mounted
};

TEST(SaveSafety, AFullDiskKeepsTheOldSavesAndReportsTheFailure) {
    test::TempFolder scratch;
    SmallDisk disk(scratch.File("disk"));
    if (!disk.error.empty())
        GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.error
                     << "); scripts/save-safety runs it where it can";
    const std::string folder = disk.path;
    ASSERT_TRUE(WriteRound(folder, 7));
    // A game going on when the disk fills: its next moves cannot be saved.
    SaveReplay store;
    store.SetNames(folder + "/ZarnikSquares");
    store.OpenForAppend();
    ASSERT_TRUE(store.IsRecording());
    const std::vector<std::string> files = {"sv.dat", "ZarnikSquares_curr.dat", "ZarnikSquares_repl.dat"};
    std::vector<std::vector<uint8_t>> before;
    for (const std::string& name : files) before.push_back(Bytes(folder + "/" + name));

    disk.Fill();
    EXPECT_FALSE(WriteRound(folder, 8)) << "the failure is reported";
    store.RecordClick(1, 2);
    store.Flush();
    scratch.Write("text", "Game = { Options = { Level=2 } }\n");
    const test::ToolResult written =
        test::RunTool({"options", "write", scratch.File("text"), folder + "/sv.dat"}, scratch);
    EXPECT_EQ(written.status, 1);
    EXPECT_EQ(written.err, "rubello-tool: " + folder + "/sv.dat: cannot write the file\n");

    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(Bytes(folder + "/" + files[i]), before[i]) << files[i];
    const FolderRounds rounds = CheckFolder(folder);
    EXPECT_EQ(rounds.problem, "");
    EXPECT_EQ(rounds.options, 7);
    EXPECT_EQ(rounds.game, 7);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 4) << "the three saves and the filler: no temporary file left behind";
}

}  // namespace
}  // namespace rubello
