// The main game screen inside the whole program: saving and resuming, new games, the demo,
// the replay, full screen, the window buttons and the window drag.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/Zarnik.h"
#include "game/ZarnikDemo.h"
#include "game/ZarnikSaved.h"
#include "game/game_flags.h"
#include "persistence/settings.h"
#include "program_fixture.h"
#include "screens/AMainWindow.h"
#include "screens/AWndExit.h"
#include "screens/AWndHelp.h"
#include "screens/AWndOptions.h"
#include "screens/AWndRest.h"
#include "screens/AWndReclam.h"
#include "screens/AWndTop10.h"
#include "screens/screens.h"
#include "widgets/OClipButton.h"

namespace rubello {
namespace {

using namespace apptest;
namespace fs = std::filesystem;

// PlayMoves spaces its moves by this value, so each move's FindPair sees a settled board.
constexpr int MoveMs = 3000;  // a move's bursts and slides are over by then

// Plays `moves` moves from DealtMs on, MoveMs apart, each on the board's first pair.
void PlayMoves(ProgramRun& program, int moves, uint32_t from = DealtMs) {
    // With moves = 2 the clicks fall at DealtMs and DealtMs + 3000. FindPair is called again each
    // time because the previous move changed the board.
    for (int m = 0; m < moves; ++m) {
        program.At(from + m * MoveMs, [](ScriptedRun& run) {
            int x = 0, y = 0;
            ASSERT_TRUE(FindPair(run, x, y));
            ClickAt(run, x, y);
        });
    }
}

// The script passes the intro and the deal, then waits the rest. For example, totalMs = DealtMs +
// 6000 gives "wait 6000".
std::string Script(uint32_t totalMs) {
    return std::string(PassIntroAndDeal) + "wait " + std::to_string(totalMs - DealtMs) + "\n";
}

// Each level is played for two moves. Then a second program over the same home folder must come up
// at that level with an identical game.
TEST(MainScreen, TheGameInProgressResumesExactlyAtTheNextStart) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    for (int level : {0, 2}) {
        // The home folder outlives both runs, so the second run finds the files the first one
        // left.
        TempFolder home;
        GameSnapshot played;
        {
            // The first run lives in its own block, so it is gone before the second run over the
            // same folder begins.
            ProgramRun program(home);
            // At DealtMs - 1500 the level is set and a new game started, so the moves below are
            // played at that level.
            program.At(DealtMs - 1500, [level](ScriptedRun&) {
                Level = level;
                mainScreen->StartGame(true, false);
            });
            PlayMoves(program, 2);
            program.At(DealtMs + 2 * MoveMs, [&](ScriptedRun&) { played = Snapshot(); });
            ASSERT_TRUE(program.Run(Script(DealtMs + 2 * MoveMs))) << program.error;
        }
        ASSERT_GT(played.score, 0);
        // Level 0 has four colours and level 2 has six.
        EXPECT_EQ(played.colours.size(), static_cast<size_t>(4 + level));
        GameSnapshot resumed;
        ProgramRun again(home);
        // The resumed game is taken right at DealtMs of the second run, before any input.
        again.At(DealtMs, [&](ScriptedRun&) { resumed = Snapshot(); });
        ASSERT_TRUE(again.Run(Script(DealtMs))) << again.error;
        // The level comes back with the game, not from this test's setting.
        EXPECT_EQ(Level, level);
        EXPECT_EQ(resumed, played) << "level " << level;
    }
}

constexpr int DemoX = 748, DemoY = 158;        // the demo button
constexpr int NewGameX = 639, NewGameY = 129;  // the new game button
// 600 ms leaves 100 ms of slack after the 500 ms delay.
constexpr int PressDelayMs = 600;              // a screen button acts 500 ms after its release

// A Master game with one move played: a game the demo must not lose.
void StartScoredMasterGame(ProgramRun& program, bool autoSave) {
    // AutoSave and Level 2 are set before the game starts. The one move below then finishes by
    // DealtMs + MoveMs.
    program.At(DealtMs - 1500, [autoSave](ScriptedRun&) {
        AutoSave = autoSave;
        Level = 2;
        mainScreen->StartGame(true, false);
    });
    PlayMoves(program, 1);
}

TEST(MainScreen, LeavingTheDemoRestoresTheLevelAndTheInterruptedGameEveryTime) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    // Each way of leaving gets its own program, and in each the demo is entered and left twice.
    for (const char* leave : {"key", "click"}) {
        TempFolder home;
        ProgramRun program(home);
        StartScoredMasterGame(program, false);
        GameSnapshot before;
        // The baseline is taken after the move has finished, so later comparisons include the
        // scored game.
        program.At(DealtMs + MoveMs, [&](ScriptedRun&) { before = Snapshot(); });
        for (int round = 0; round < 2; ++round) {
            // Rounds are 6000 ms apart. Each round clicks at start, leaves at start + 2600 and
            // checks at start + 2700, well before the next round.
            const uint32_t start = DealtMs + MoveMs + round * 6000;
            program.At(start, [](ScriptedRun& run) { ClickAt(run, DemoX, DemoY); });
            program.At(start + PressDelayMs + 2000, [&](ScriptedRun& run) {
                EXPECT_TRUE(demoRunning);
                EXPECT_FALSE(mainScreen->replayMode);
                // During the demo Level is 0, while the player's game is at Level 2.
                EXPECT_EQ(Level, 0);
                EXPECT_NE(dynamic_cast<ZarnikDemo*>(mainScreen->game.get()), nullptr);
                EXPECT_TRUE(mainScreen->demoLabel->visible);
                EXPECT_FALSE(mainScreen->replayLabel->visible);
                if (std::string(leave) == "key") {
                    KeyPress(run, 'A');
                } else {
                    ClickAt(run, 200, 200);
                }
            });
            // One hundred ms after leaving, the player's level and the exact game must be back.
            program.At(start + PressDelayMs + 2100, [&, round](ScriptedRun&) {
                EXPECT_FALSE(demoRunning);
                EXPECT_EQ(Level, 2);
                EXPECT_FALSE(mainScreen->demoLabel->visible);
                EXPECT_EQ(Snapshot(), before) << leave << ", demo " << round + 1;
            });
        }
        // The script ends at DealtMs + MoveMs + 12000, the end of the second round.
        ASSERT_TRUE(program.Run(Script(DealtMs + MoveMs + 12000))) << program.error;
    }
}

// The script ends 3000 ms after the demo click, 2400 ms after the demo began, so the program
// closes with the demo running.
TEST(MainScreen, ClosingDuringTheDemoKeepsThePlayersLevelAndGame) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    GameSnapshot before;
    {
        ProgramRun program(home);
        StartScoredMasterGame(program, true);
        program.At(DealtMs + MoveMs, [&](ScriptedRun& run) {
            before = Snapshot();
            ClickAt(run, DemoX, DemoY);
        });
        ASSERT_TRUE(program.Run(Script(DealtMs + MoveMs + 3000))) << program.error;
        // After Run returns, closing has ended the demo.
        ASSERT_FALSE(demoRunning);
    }
    // A second program over the same home folder must resume the game from before the demo at
    // Level 2.
    ProgramRun again(home);
    GameSnapshot resumed;
    again.At(DealtMs, [&](ScriptedRun&) { resumed = Snapshot(); });
    ASSERT_TRUE(again.Run(Script(DealtMs))) << again.error;
    EXPECT_EQ(Level, 2);
    EXPECT_EQ(resumed, before);
}

constexpr int ReplayX = 642, ReplayY = 169;  // the replay button, shown when a finished game exists

std::string CurrentGameFile(const TempFolder& home) { return home.File("ZarnikSquares_curr.dat"); }
std::string ReplayFile(const TempFolder& home) { return home.File("ZarnikSquares_repl.dat"); }

// A first run records a Level 1 board. Its game file is copied as the replay file, and a second
// run must replay that board at Level 1.
TEST(MainScreen, TheReplayButtonReplaysTheLastFinishedGameAtItsLevel) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    std::vector<int> recorded;
    {
        ProgramRun program(home);
        // The Level 1 game starts 2500 ms before DealtMs, so its board is dealt by DealtMs.
        program.At(DealtMs - 2500, [](ScriptedRun&) {
            Level = 1;
            mainScreen->StartGame(true, false);
        });
        program.At(DealtMs, [&](ScriptedRun&) {
            recorded = Snapshot().cells;
            EXPECT_FALSE(mainScreen->replayButton->visible) << "no finished game yet";
        });
        ASSERT_TRUE(program.Run(Script(DealtMs))) << program.error;
    }
    // 289 cells, that is, a 17 by 17 board.
    ASSERT_EQ(recorded.size(), 289u);
    // A game file holding the board's draws stands for a finished game.
    fs::copy_file(CurrentGameFile(home), ReplayFile(home));

    // The second run starts with the copied replay file in place.
    ProgramRun program(home);
    const uint32_t press = DealtMs + 100;
    // A Level 0 game is started just before the press, so the replay must switch to the recorded
    // level and then switch back.
    program.At(press - 100, [](ScriptedRun&) {
        Level = 0;
        mainScreen->StartGame(true, false);
        EXPECT_TRUE(mainScreen->replayButton->visible);
    });
    program.At(press, [](ScriptedRun& run) { ClickAt(run, ReplayX, ReplayY); });
    program.At(press + PressDelayMs + 2500, [&](ScriptedRun& run) {
        EXPECT_TRUE(demoRunning);
        EXPECT_TRUE(mainScreen->replayMode);
        // The recorded game's level, not the current 0.
        EXPECT_EQ(Level, 1);
        EXPECT_NE(dynamic_cast<ZarnikSaved*>(mainScreen->game.get()), nullptr);
        EXPECT_TRUE(mainScreen->replayLabel->visible);
        EXPECT_FALSE(mainScreen->demoLabel->visible);
        EXPECT_FALSE(mainScreen->replayButton->visible);
        // The replay deals the very board the first run recorded.
        EXPECT_EQ(Snapshot().cells, recorded);
        KeyPress(run, 'A');
    });
    // One hundred ms after the key, the Level 0 game is back and the replay game is gone.
    program.At(press + PressDelayMs + 2600, [](ScriptedRun&) {
        EXPECT_FALSE(demoRunning);
        EXPECT_EQ(Level, 0);
        EXPECT_EQ(dynamic_cast<ZarnikSaved*>(mainScreen->game.get()), nullptr);
    });
    ASSERT_TRUE(program.Run(Script(press + PressDelayMs + 2600))) << program.error;
}

TEST(MainScreen, AReplayFileTooShortForABoardLeavesReplayModeForTheGame) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    {
        // Header (Expert, squares) and ten draws of the board's 289.
        std::ofstream file(ReplayFile(home), std::ios::binary);
        const char header[8] = {1, 0, 0, 0, 0, 0, 0, 0};
        file.write(header, sizeof header);
        // Twenty bytes after the eight-byte header make the ten draws, two bytes each, far short
        // of the 289 a board needs.
        file.write(std::string(20, '\1').data(), 20);
    }
    ProgramRun program(home);
    GameSnapshot before;
    // Level 2 is set just before the press. The failed replay must leave it at 2.
    program.At(DealtMs, [&](ScriptedRun& run) {
        Level = 2;
        before = Snapshot();
        ClickAt(run, ReplayX, ReplayY);
    });
    // One hundred ms after the button acts, the replay must have given up, leaving the board
    // unchanged and no replay label shown.
    program.At(DealtMs + PressDelayMs + 100, [&](ScriptedRun&) {
        EXPECT_FALSE(demoRunning);
        EXPECT_FALSE(mainScreen->replayMode);
        EXPECT_EQ(Level, 2);
        EXPECT_EQ(dynamic_cast<ZarnikSaved*>(mainScreen->game.get()), nullptr);
        EXPECT_FALSE(mainScreen->replayLabel->visible);
        EXPECT_EQ(Snapshot().cells, before.cells);
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + PressDelayMs + 100))) << program.error;
}

TEST(MainScreen, NewGameWithoutPointsDealsAtOnce) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    const Zarnik* first = nullptr;
    // With a score of 0 the new game button must replace the game directly.
    program.At(DealtMs, [&](ScriptedRun& run) {
        first = mainScreen->game.get();
        ASSERT_EQ(first->Score(), 0);
        ClickAt(run, NewGameX, NewGameY);
    });
    // By PressDelayMs the game object differs while the main screen stays current. With points,
    // the cases below expect restartScreen instead.
    program.At(DealtMs + PressDelayMs, [&](ScriptedRun& /*run*/) {
        EXPECT_NE(mainScreen->game.get(), first);
        EXPECT_EQ(currentEngine, mainScreen);
    });
    ASSERT_TRUE(program.Run(Script(DealtMs + PressDelayMs))) << program.error;
}

// On a dealt board nothing moves: the loop waits for input instead of ticking every period,
// and a click on a pair makes the board's animation due again at once.
TEST(MainScreen, TheLoopRestsOnAStillBoardAndWakesForAClick) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    // The level's name has flown in and landed by then.
    constexpr uint32_t Still = DealtMs + 4000;
    int waitsBefore = 0;
    program.At(Still, [&](ScriptedRun& run) {
        // The next tick is due more than one period away, so the loop is not ticking every period
        // on a still board.
        EXPECT_GT(run.Window().NextTickDueMs(), run.Window().GetTickPeriod());
        waitsBefore = run.Headless().Waits();
    });
    program.At(Still + 2000, [&](ScriptedRun& run) {
        // Without an instance lock nothing asks to be polled for: what wakes the window is the
        // panel's look for a replay once a second.
        EXPECT_LE(run.Headless().Waits() - waitsBefore, 3) << "two seconds at a 10 ms tick";
        int x = 0, y = 0;
        ASSERT_TRUE(FindPair(run, x, y));
        ClickAt(run, x, y);
    });
    // Thirty ms after the click, the game has left awaitingClick and a tick is due at once (0).
    program.At(Still + 2030, [&](ScriptedRun& run) {
        EXPECT_NE(mainScreen->game->State(), GameState::awaitingClick);
        EXPECT_EQ(run.Window().NextTickDueMs(), 0);
    });
    // The script runs to Still + 2100, past the last callback at Still + 2030.
    ASSERT_TRUE(program.Run(Script(Still + 2100))) << program.error;
}

TEST(MainScreen, PanelButtonsOpenTheirScreensWhereTheyBelong) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    struct Case {
        const char* name;
        int x, y;         // where the button is clicked; x 0: the key y is pressed instead
        bool autoSave;
        bool points;      // a move is played first
        // The screen is read when the check runs rather than when the table is built, before that
        // case's program exists.
        OEngine* (*opens)();  // the screen expected on top
        // These are the expected left and top of the opened screen.
        int left, top;
    };
    // Key codes 112 and 113 are F1 and F2. A Case with x == 0 presses key y instead of clicking.
    const Case cases[] = {
        {"help", 747, 12, true, false, []() -> OEngine* { return helpScreen; }, 117, 17},
        {"options", 706, 55, true, false, []() -> OEngine* { return optionsScreen; }, 112, 0},
        {"new game with points", NewGameX, NewGameY, true, true, []() -> OEngine* { return restartScreen; }, 142, 82},
        {"F1", 0, 112, true, false, []() -> OEngine* { return helpScreen; }, 117, 17},
        {"F2 with points", 0, 113, true, true, []() -> OEngine* { return restartScreen; }, 142, 82},
        {"top ten", 705, 203, true, false, []() -> OEngine* { return top10Screen; }, 197, 0},
        {"quit, game saved", 771, 12, true, true, []() -> OEngine* { return promoScreen; }, 0, 0},
        {"quit, points unsaved", 771, 12, false, true, []() -> OEngine* { return exitScreen; }, 142, 82},
        {"quit, no points", 771, 12, false, false, []() -> OEngine* { return promoScreen; }, 0, 0},
    };
    // Each case gets a fresh home folder and program, so no saved game or open screen carries over
    // between cases.
    for (const Case& c : cases) {
        TempFolder home;
        ProgramRun program(home);
        // AutoSave is set before the deal, so it is in force when the button or key acts.
        program.At(DealtMs - 1500, [&](ScriptedRun&) { AutoSave = c.autoSave; });
        if (c.points) PlayMoves(program, 1);
        // With points, the press waits until the move has finished.
        const uint32_t press = DealtMs + (c.points ? MoveMs : 0);
        program.At(press, [&](ScriptedRun& run) {
            if (c.x == 0) {
                KeyPress(run, c.y);
            } else {
                ClickAt(run, c.x, c.y);
            }
        });
        program.At(press + PressDelayMs + 100, [&](ScriptedRun&) {
            // ASSERT ends this callback when the wrong screen is on top, skipping the position
            // checks that would then be meaningless.
            ASSERT_EQ(currentEngine, c.opens()) << c.name;
            EXPECT_EQ(currentEngine->x, c.left) << c.name;
            EXPECT_EQ(currentEngine->y, c.top) << c.name;
        });
        ASSERT_TRUE(program.Run(Script(press + PressDelayMs + 100))) << program.error;
    }
}

TEST(MainScreen, WindowKeysAndButtons) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    TempFolder home;
    ProgramRun program(home);
    // Centring 800 by 600 gives (1024 - 800) / 2 = 112 and (768 - 600) / 2 = 84, so the right edge
    // is 912 and the bottom 684.
    const Rect centred{112, 84, 912, 684};  // on the headless platform's 1024 x 768 screen
    program.At(DealtMs, [&](ScriptedRun& run) {
        EXPECT_EQ(run.Headless().Placement(), centred);
        // F5 toggles full screen.
        KeyPress(run, 116);  // F5
    });
    program.At(DealtMs + 100, [&](ScriptedRun& run) {
        EXPECT_TRUE(run.Window().fullScreen);
        EXPECT_TRUE(run.Headless().IsFullScreen());
        // The window is moved to 0, 0 while full screen. Leaving full screen must still restore
        // the centred placement.
        run.Window().MoveTo(0, 0, 800, 600);
        KeyPress(run, 116);
    });
    program.At(DealtMs + 200, [&](ScriptedRun& run) {
        EXPECT_FALSE(run.Window().fullScreen);
        EXPECT_EQ(run.Headless().Placement(), centred);
        // The minimise button acts on the press, before any release.
        HeadlessPlatform& headless = run.Headless();
        // Only a button-down is posted. No release follows, yet the window must be minimised by
        // DealtMs + 300.
        headless.PostAt(headless.NowMs(), {.type = MessageType::LButtonDown, .x = 720, .y = 12});
    });
    program.At(DealtMs + 300, [&](ScriptedRun& run) {
        EXPECT_TRUE(run.Headless().IsMinimized());
        // The window is restored before each key, so each check sees that key's own effect.
        run.Window().ShowRestored(true);
        KeyPress(run, 13);
    });
    program.At(DealtMs + 400, [&](ScriptedRun& run) {
        EXPECT_TRUE(run.Headless().IsMinimized()) << "Enter";
        run.Window().ShowRestored(true);
        KeyPress(run, 114);
    });
    program.At(DealtMs + 500, [&](ScriptedRun& run) { EXPECT_TRUE(run.Headless().IsMinimized()) << "F3"; });
    ASSERT_TRUE(program.Run(Script(DealtMs + 500))) << program.error;
}

TEST(MainScreen, APressRightOfTheDragLineOnNoControlDragsTheWindow) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree";
    // 580 and 581 sit on either side of the drag line. Only presses right of 580 drag.
    for (int pressX : {580, 581}) {
        TempFolder home;
        ProgramRun program(home);
        Rect before;
        program.At(DealtMs, [&](ScriptedRun& run) {
            before = run.Headless().Placement();
            HeadlessPlatform& headless = run.Headless();
            headless.PostAt(headless.NowMs(), {.type = MessageType::LButtonDown, .x = pressX, .y = 300});
            // Fifty ms after the press, the pointer moves by 40 across and 30 down.
            headless.PostAt(headless.NowMs() + 50, {.type = MessageType::MouseMove, .x = pressX + 40, .y = 330});
        });
        program.At(DealtMs + 100, [&](ScriptedRun& run) {
            const Rect now = run.Headless().Placement();
            // For 581 the window must follow the pointer by 40 and 30. For 580 it must stay put
            // and no drag may begin.
            const int moved = pressX > 580 ? 1 : 0;
            EXPECT_EQ(now.left - before.left, 40 * moved) << pressX;
            EXPECT_EQ(now.top - before.top, 30 * moved) << pressX;
            EXPECT_EQ(run.Window().dragging, pressX > 580);
            HeadlessPlatform& headless = run.Headless();
            // The release must end the drag, as checked at DealtMs + 200.
            headless.PostAt(headless.NowMs(), {.type = MessageType::LButtonUp, .x = pressX + 40, .y = 330});
        });
        program.At(DealtMs + 200, [&](ScriptedRun& run) { EXPECT_FALSE(run.Window().dragging); });
        ASSERT_TRUE(program.Run(Script(DealtMs + 200))) << program.error;
    }
}

}  // namespace
}  // namespace rubello
