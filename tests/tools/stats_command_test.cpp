// End-to-end tests of "rubello-tool stats": the JSON of the three levels and refused files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings_defaults.h"
#include "graphics/encrypted_file.h"
#include "persistence/OConfig.h"
#include "persistence/game_statistics.h"
#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

// Builds one element of the "levels" array. For example, Level(1, "Expert", zero) gives
// {"level":1,"name":"Expert",...}, with the figures spliced in unchanged.
std::string Level(int level, const char* name, const std::string& figures) {
    return "{\"level\":" + std::to_string(level) + ",\"name\":\"" + name + "\"," + figures + "}";
}

TEST(StatsCommand, PrintsEveryLevelWithItsAverage) {
    OConfig tree;
    // The chosen level is 2, yet the output below holds all three levels in order 0, 1, 2.
    tree.SetInt("Game.Options.Level", 2);
    for (int i = 0; i < 4; ++i) CountGameStarted(tree, 0);
    CountHeartsBurst(tree, 0, 40);
    CountGameFinished(tree, 0, 1000, true);
    // These two level 0 games give a total of 1501 and a best of 1000. Only the game counted with
    // true raises boardsCleared. The average prints as 750, so the half of 750.5 is dropped.
    CountGameFinished(tree, 0, 501, false);
    CountGameFinished(tree, 2, 12, false);
    // A damaged figure reads as 0; the others of its level stay.
    tree.SetString(StatisticsKey(2, "GamesStarted"), "many");
    TempFolder dir;
    ASSERT_TRUE(WriteEncryptedFile(dir.File("sv.dat"), tree.Serialize(), defaults::OptionsFileKey));

    ToolResult r = RunTool({"stats", dir.File("sv.dat")}, dir);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // These are the figures of a level with no games. Counters read 0, while fewestHeartsLeft and
    // fastestClearMs print null.
    const std::string zero =
        "\"gamesStarted\":0,\"gamesFinished\":0,\"boardsCleared\":0,\"bestScore\":0,\"averageScore\":0,"
        "\"totalScore\":0,\"heartsBurst\":0,\"dailyDay\":0,\"dailyBest\":0,\"mostMoves\":0,\"fewestHeartsLeft\":null,"
        "\"mostColoursCleared\":0,\"biggestGroup\":0,\"fastestClearMs\":null";
    EXPECT_EQ(r.out, "{\"levels\":[" +
                         Level(0, "Novice",
                               "\"gamesStarted\":4,\"gamesFinished\":2,\"boardsCleared\":1,\"bestScore\":1000,"
                               "\"averageScore\":750,\"totalScore\":1501,\"heartsBurst\":40,\"dailyDay\":0,\"dailyBest\":0,\"mostMoves\":0,\"fewestHeartsLeft\":null,"
        "\"mostColoursCleared\":0,\"biggestGroup\":0,\"fastestClearMs\":null") +
                         "," + Level(1, "Expert", zero) + "," +
                         Level(2, "Master",
                               "\"gamesStarted\":0,\"gamesFinished\":1,\"boardsCleared\":0,\"bestScore\":12,"
                               "\"averageScore\":12,\"totalScore\":12,\"heartsBurst\":0,\"dailyDay\":0,\"dailyBest\":0,\"mostMoves\":0,\"fewestHeartsLeft\":null,"
        "\"mostColoursCleared\":0,\"biggestGroup\":0,\"fastestClearMs\":null") +
                         "]}\n");

    // A file of an older game, without statistics, under another key.
    ASSERT_TRUE(WriteEncryptedFile(dir.File("old.dat"), "Game = {\n\tOptions = {\n\t\tLevel=0\n\t}\n}\n", "Other-K1"));
    // --key may stand before the path. A file without statistics gives the zero figures for every
    // level.
    ToolResult old = RunTool({"stats", "--key", "Other-K1", dir.File("old.dat")}, dir);
    EXPECT_EQ(old.status, 0) << old.err;
    EXPECT_EQ(old.out, "{\"levels\":[" + Level(0, "Novice", zero) + "," + Level(1, "Expert", zero) + "," +
                           Level(2, "Master", zero) + "]}\n");
}

TEST(StatsCommand, RefusesUnreadableFilesWithOneLine) {
    TempFolder dir;
    ASSERT_TRUE(WriteEncryptedFile(dir.File("foreign.dat"), "A=1\n", "Other-K1"));
    std::string damaged = dir.Read("foreign.dat");
    damaged[damaged.size() / 2] ^= 0x01;
    dir.Write("damaged.dat", damaged);
    // plain.dat holds its text unencrypted. missing.dat is never written.
    dir.Write("plain.dat", "A=1\n");
    ASSERT_TRUE(WriteEncryptedFile(dir.File("unparsable.dat"), "Game = {\n}\n}\n", defaults::OptionsFileKey));
    // Each unreadable file exits with 1, leaves standard output empty and writes exactly one line
    // to standard error.
    for (const char* name : {"foreign.dat", "damaged.dat", "plain.dat", "unparsable.dat", "missing.dat"}) {
        ToolResult r = RunTool({"stats", dir.File(name)}, dir);
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_EQ(r.out, "") << name;
        EXPECT_EQ(CountLines(r.err), 1) << r.err;
    }
    // Usage errors exit with 2: no file, two files, --key without a value, and --key with the
    // value "short".
    for (const auto& args : {std::vector<std::string>{"stats"}, {"stats", "a", "b"}, {"stats", "a", "--key"},
                             {"stats", "a", "--key", "short"}}) {
        EXPECT_EQ(RunTool(args, dir).status, 2) << args.back();
    }
}

}  // namespace
}  // namespace rubello::test
