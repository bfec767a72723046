// The options file follows the game as it is played: after each move's save, each top-ten
// change and the options' OK, written off the frame path; and a shutdown signal closes the
// program through its normal shutdown.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/settings_defaults.h"
#include "game/game_flags.h"
#include "graphics/encrypted_file.h"
#include "persistence/OConfig.h"
#include "persistence/options_changes.h"
#include "persistence/settings.h"
#include "platform/shutdown_signals.h"
#include "program_fixture.h"
#include "screens/AMainWindow.h"
#include "screens/AWndClear.h"
#include "screens/AWndOptions.h"
#include "screens/AWndResult.h"
#include "screens/screens.h"
#include "widgets/AProgressBar.h"

namespace rubello {
namespace {

using apptest::DealtMs;
using apptest::HaveDataTree;
using apptest::ProgramRun;
using apptest::TempFolder;

constexpr uint32_t MoveDoneMs = 3000;  // after a click, the move has burst and collapsed

// What the options file holds now, once the writer has caught up.
OConfig StoredTree(ScriptedRun& run, const TempFolder& home) {
    run.Window().stateWriter.Settle();
    std::string text;
    OConfig tree;
    EXPECT_TRUE(ReadEncryptedFile(home.File("sv.dat"), text, defaults::OptionsFileKey, SIZE_MAX));
    EXPECT_TRUE(tree.Parse(text));
    return tree;
}

// The saved game's keys of a tree.
std::map<std::string, std::string> GameKeys(const OConfig& tree) {
    std::map<std::string, std::string> keys;
    for (const auto& [key, value] : tree.GetEntries())
        if (key.starts_with("ZarnikSquares.")) keys.emplace(key, value);
    return keys;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Plays the first pair of the board.
void PlayAMove(ScriptedRun& run) {
    int x = 0, y = 0;
    ASSERT_TRUE(apptest::FindPair(run, x, y));
    apptest::ClickAt(run, x, y);
}

std::string Script(uint32_t untilMs) {
    return std::string(apptest::PassIntroAndDeal) + "wait " + std::to_string(untilMs - DealtMs) + "\n";
}

TEST(Autosave, AMoveIsInTheFileBeforeTheProgramEndsWhileAutomaticSavingIsOn) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    for (const bool autoSave : {true, false}) {
        SCOPED_TRACE(autoSave ? "automatic saving on" : "automatic saving off");
        TempFolder home;
        ProgramRun program(home);
        std::string before;
        program.At(DealtMs, [&](ScriptedRun& run) {
            AutoSave = autoSave;
            // The new board is saved as soon as it is dealt.
            if (autoSave) {
                EXPECT_EQ(GameKeys(StoredTree(run, home)), GameKeys(config));
            }
            run.Window().stateWriter.Settle();
            before = FileBytes(home.File("sv.dat"));
            PlayAMove(run);
        });
        program.At(DealtMs + MoveDoneMs, [&](ScriptedRun& run) {
            ASSERT_GT(apptest::Snapshot().score, 0);
            if (autoSave) {
                const OConfig stored = StoredTree(run, home);
                EXPECT_EQ(GameKeys(stored), GameKeys(config));
                EXPECT_EQ(stored.GetInt("ZarnikSquares.Score", 0), apptest::Snapshot().score);
            } else {
                run.Window().stateWriter.Settle();
                EXPECT_EQ(FileBytes(home.File("sv.dat")), before);
            }
        });
        ASSERT_TRUE(program.Run(Script(DealtMs + MoveDoneMs + 100))) << program.error;
    }
}

TEST(Autosave, TopTenEntriesAndClearingReachTheFileAtOnce) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    int score = 0;
    program.At(DealtMs, PlayAMove);
    program.At(DealtMs + MoveDoneMs, [&](ScriptedRun&) {
        score = apptest::Snapshot().score;
        resultScreen->Open(&currentEngine);
        resultScreen->OnButton(resultScreen->okButton);
    });
    program.At(DealtMs + MoveDoneMs + 100, [&](ScriptedRun& run) {
        const std::string table = StoredTree(run, home).GetString(keys::ScoresTable, "");
        EXPECT_NE(table.find("\t0\t" + std::to_string(score) + "\n"), std::string::npos) << table;
        clearScreen->Open(&currentEngine);
        clearScreen->OnButton(clearScreen->yesButton);
    });
    program.At(DealtMs + MoveDoneMs + 200, [&](ScriptedRun& run) {
        EXPECT_EQ(StoredTree(run, home).GetString(keys::ScoresTable, "?"), "");
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + MoveDoneMs + 300))) << program.error;
}

TEST(Autosave, TheOptionsOkWritesTheConfirmedSettings) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    program.At(DealtMs, [&](ScriptedRun& run) {
        EXPECT_EQ(StoredTree(run, home).GetInt(keys::FastSpeed, -1), FastSpeed);
        optionsScreen->Open(&currentEngine);
        optionsScreen->speedBar->value = 0;
        optionsScreen->OnButton(optionsScreen->okButton);
    });
    program.At(DealtMs + 100, [&](ScriptedRun& run) { EXPECT_EQ(StoredTree(run, home).GetInt(keys::FastSpeed, -1), 0); });
    ASSERT_TRUE(program.Run(Script(DealtMs + 200))) << program.error;
}

// The demo plays at its own level on a board of its own; a write meanwhile keeps the player's.
TEST(Autosave, AWriteDuringTheDemoStoresThePlayersLevelAndGame) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    std::map<std::string, std::string> playersGame;
    std::vector<int> playersBoard;
    program.At(DealtMs, [&](ScriptedRun&) {
        Level = 2;
        mainScreen->StartGame(true, false);
    });
    program.At(DealtMs + 2500, [&](ScriptedRun& run) {
        playersGame = GameKeys(StoredTree(run, home));
        playersBoard = apptest::Snapshot().cells;
        ASSERT_FALSE(playersGame.empty());
        mainScreen->StartDemo(false);
    });
    program.At(DealtMs + 12000, [&](ScriptedRun& run) {
        ASSERT_TRUE(demoRunning);
        EXPECT_EQ(Level, 0);
        EXPECT_NE(apptest::Snapshot().cells, playersBoard);
        NoteOptionsChanged();  // as the options' OK during the demo does
        run.Window().OnTick(1);
        const OConfig stored = StoredTree(run, home);
        EXPECT_EQ(stored.GetInt(keys::Level, -1), 2);
        EXPECT_EQ(GameKeys(stored), playersGame);
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + 12100))) << program.error;
}

// Each signal closes the program on its next tick, the move's state written, as a confirmed
// close of the window does (no thank-you screen in between).
TEST(Autosave, ShutdownSignalsEndTheProgramThroughItsShutdown) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sig);
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        CatchShutdownSignals();
        TempFolder home;
        ProgramRun program(home);
        std::map<std::string, std::string> atSignal;
        uint32_t signalledAt = 0;
        program.At(DealtMs, PlayAMove);
        program.At(DealtMs + MoveDoneMs, [&](ScriptedRun& run) {
            AutoSave = false;  // so that only the shutdown writes the move
            atSignal = GameKeys(config);
            signalledAt = run.Headless().NowMs();
            std::raise(sig);
        });
        EXPECT_FALSE(program.Run(Script(DealtMs + MoveDoneMs + 5000)));
        EXPECT_EQ(program.run->exitCode, 0);
        EXPECT_LT(program.run->Headless().NowMs() - signalledAt, 100u);
        EXPECT_FALSE(program.run->Window().promoShown) << "closed without the thank-you screen";
        EXPECT_EQ(GameKeys(StoredTree(*program.run, home)), atSignal);
        ClearShutdownSignal();
        sigaction(sig, &old, nullptr);
    }
}

}  // namespace
}  // namespace rubello
