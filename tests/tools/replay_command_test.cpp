// End-to-end tests of "rubello-tool replay verify": scores, the end, bad headers and short files.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/Random.h"
#include "common/file_io.h"
#include "game/Zarnik.h"
#include "game/deal.h"
#include "game/game_flags.h"
#include "persistence/OConfig.h"
#include "persistence/settings.h"
#include "tools/tool_runner.h"

namespace rubello::test {
namespace {

using Json = nlohmann::json;

// Little-endian layout: level and game type in 4 bytes each, then 2 bytes per draw, then 4 bytes
// each for x and y of every click. Level 2 becomes 02 00 00 00.
std::string GameFile(int level, int gameType, const std::vector<int>& draws,
                     const std::vector<std::pair<int, int>>& clicks) {
    std::string bytes;
    auto put = [&bytes](uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
    };
    put(level, 4);
    put(gameType, 4);
    for (int d : draws) put(d, 2);
    for (auto [x, y] : clicks) {
        put(x, 4);
        put(y, 4);
    }
    return bytes;
}

// Pixel inside the cell at (column, row).
std::pair<int, int> At(int column, int row) { return {13 + column * 32 + 5, 13 + row * 32 + 5}; }

// Points RUBELLO_HOME at a folder that does not exist yet, so the test can check afterwards that
// verify created nothing there.
Json Verify(const TempFolder& dir, const std::string& bytes, std::string* text = nullptr) {
    dir.Write("game.dat", bytes);
    ::setenv("RUBELLO_HOME", dir.File("home").c_str(), 1);
    ToolResult result = RunTool({"replay", "verify", dir.File("game.dat")}, dir);
    ::unsetenv("RUBELLO_HOME");
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(CountLines(result.out), 1);
    // The verifier leaves the player's state alone.
    EXPECT_FALSE(dir.Exists("home"));
    if (text) *text = result.out;
    // Parsing with exceptions off turns bad output into a discarded value; the comparisons then
    // fail instead of the test aborting.
    return Json::parse(result.out, nullptr, false);
}

TEST(ReplayCommand, ReportsEveryAcceptedMoveAndTheBoardLeft) {
    // Novice, each column one colour: column c holds colour c mod 4.
    std::vector<int> draws;
    // i % 17 is the column of a 17 x 17 board.
    for (int i = 0; i < 289; ++i) draws.push_back(i % 17 % 4);
    TempFolder dir;
    std::string text;
    // The first click removes column 0. The second lands on the now empty cell and the third lies
    // right of the board (13 + 17 * 32 = 557). The fourth is on the board's edge pixel. Only the
    // last click, removing column 16, counts.
    Json out = Verify(dir,
                      GameFile(0, 0, draws,
                               {At(0, 0),
                                At(0, 0) /* now empty */,
                                {600, 20} /* beside */,
                                {13, 20} /* on the edge */,
                                At(16, 3)}),
                      &text);
    std::vector<int> board;
    // Removed cells stay -1 in place; nothing shifts. Columns 0 and 16 are empty and the rest keep
    // colour column mod 4.
    for (int i = 0; i < 289; ++i) board.push_back(i % 17 == 0 || i % 17 == 16 ? -1 : i % 17 % 4);
    // The scores fit 5 * n * (n + 1) for a group of n cells: 17 cells give 1530, totalled to 3060.
    // 289 - 34 = 255 cells are left, and with no game.json beside the file, deal is null.
    Json expected = {{"level", 0},        {"moves", 2},       {"scores", {1530, 3060}}, {"score", 3060},
                     {"heartsLeft", 255}, {"coloursLeft", 4}, {"gameOver", false},      {"board", board},
                     {"deal", nullptr}};
    EXPECT_EQ(out, expected);
    // Keys come in the documented order.
    EXPECT_EQ(text.rfind("{\"level\":0,\"moves\":2,\"scores\":[1530,3060],\"score\":3060,\"heartsLeft\":255,"
                         "\"coloursLeft\":4,\"gameOver\":false,\"board\":[-1,1,2,3,",
                         0),
              0u);
}

TEST(ReplayCommand, ClearedBoardDoublesEndsAndIgnoresLaterClicks) {
    struct Case {
        const char* name;
        int level, gameType, draw, coloursAtEnd;
    };
    // One colour everywhere: one move clears the board; the draw 5 is a Master colour, beyond
    // Novice's range it counts as 0; a bad header replays at Novice.
    const Case cases[] = {
        {"master", 2, 0, 5, 0},
        {"wild draw at novice", 0, 0, 5, 0},
        {"bad level", 3, 0, 1, 0},
        {"bad game type", 1, 7, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        Json out =
            Verify(dir, GameFile(c.level, c.gameType, std::vector<int>(289, c.draw), {At(8, 8), At(8, 8)}));
        // The header is kept only when level and game type are both at most 2. "bad game type"
        // (level 1, type 7) replays at level 0.
        int level = c.level <= 2 && c.gameType <= 2 ? c.level : 0;
        EXPECT_EQ(out["level"], level);
        EXPECT_EQ(out["moves"], 1);
        // 289 cells score 5 * 289 * 290 = 419050, doubled to 838100 for clearing the board.
        EXPECT_EQ(out["scores"], Json::array({2 * 5 * 289 * 290}));
        EXPECT_EQ(out["heartsLeft"], 0);
        EXPECT_EQ(out["coloursLeft"], c.coloursAtEnd);
        EXPECT_EQ(out["gameOver"], true);
        EXPECT_EQ(out["board"], Json(std::vector<int>(289, -1)));
    }
}

TEST(ReplayCommand, BoardWithoutAPairIsOverBeforeAnyClick) {
    std::vector<int> draws;
    // A checkerboard of colours 0 and 1: no two neighbours match, so no move exists.
    for (int i = 0; i < 289; ++i) draws.push_back((i % 17 + i / 17) % 2);
    TempFolder dir;
    // A trailing half click is no click.
    std::string bytes = GameFile(1, 0, draws, {At(0, 0)}) + std::string(4, '\0');
    Json out = Verify(dir, bytes);
    EXPECT_EQ(out["moves"], 0);
    EXPECT_EQ(out["scores"], Json::array());
    EXPECT_EQ(out["coloursLeft"], 5);
    EXPECT_EQ(out["gameOver"], true);
    EXPECT_EQ(out["heartsLeft"], 289);
}

TEST(ReplayCommand, MatchesTheGameThatRecordedTheFile) {
    TempFolder dir;
    ::setenv("RUBELLO_HOME", dir.File("home").c_str(), 1);
    // Level is a global the game reads; it is set back to 0 after the game.
    Level = 2;
    // A fixed seed makes the dealt board and the move sequence the same on every run.
    Random::Seed(99);
    std::vector<int> scores;
    std::vector<int> board;
    int coloursLeft = 0;
    uint32_t deal = 0;
    {
        Zarnik game(nullptr, BoardType::squares);
        ASSERT_TRUE(game.NewGame(false));
        deal = game.Deal()->number;
        // Clicks on the lowest group of each move, with an ignored click between moves.
        while (game.State() == GameState::awaitingClick) {
            // y = 600 lies below the board, so this click is ignored by the game, and the replay
            // must ignore it too.
            game.OnClick(20, 600);
            const auto& cells = game.Field()->Cells();
            int cell = -1;
            // Scans from the last cell back for a coloured cell that matches its left or upper
            // neighbour, so each click hits a group of at least two.
            for (int i = 288; i >= 0 && cell < 0; --i) {
                if (cells[i] == -1) continue;
                bool left = i % 17 > 0 && cells[i - 1] == cells[i];
                bool up = i >= 17 && cells[i - 17] == cells[i];
                if (left || up) cell = i;
            }
            ASSERT_GE(cell, 0);
            // Cells start at pixel 13 and are 32 pixels wide; +30 stays inside the chosen cell.
            game.OnClick(13 + cell % 17 * 32 + 30, 13 + cell / 17 * 32 + 30);
            // The running score after each move, compared below with the replay's list.
            scores.push_back(game.Score());
        }
        board = game.Field()->Cells();
        coloursLeft = game.ColoursLeft();
        // Time is advanced past GameOverPause before the game object goes away; the replay file
        // read below is taken from home afterwards.
        game.Tick(1);
        game.Tick(GameOverPause + 1);
    }
    ::unsetenv("RUBELLO_HOME");
    // Restores the globals the game changed, so later tests start from the same state.
    Level = 0;
    config.Parse("");
    gameSaved = false;
    NewGameNeeded.fill(0);

    // The replay file the game wrote under RUBELLO_HOME.
    ToolResult result = RunTool({"replay", "verify", dir.File("home/ZarnikSquares_repl.dat")}, dir);
    ASSERT_EQ(result.status, 0) << result.err;
    Json out = Json::parse(result.out, nullptr, false);
    EXPECT_EQ(out["level"], 2);
    EXPECT_EQ(out["moves"], scores.size());
    EXPECT_EQ(out["scores"], Json(scores));
    EXPECT_EQ(out["score"], scores.back());
    EXPECT_EQ(out["coloursLeft"], coloursLeft);
    EXPECT_EQ(out["gameOver"], true);
    EXPECT_EQ(out["board"], Json(board));
    // The number kept beside the file names the board the game was dealt.
    EXPECT_EQ(out["deal"], deal);
}

TEST(ReplayCommand, ReportsTheDealKeptBesideTheFileOnlyWhenItDealsTheFilesBoard) {
    // The draws dealt by number 4242, so only a record naming 4242 matches this board.
    const std::vector<int> draws = DealDraws(4242, 5);
    const struct {
        const char* record;
        Json deal;
        Json daily;
    } cases[] = {
        {"{\"deal\":4242}", 4242, nullptr},
        {"{\"deal\":4242,\"daily\":\"2026-12-17\"}", 4242, "2026-12-17"},
        {"{\"deal\":4243}", nullptr, nullptr},
        {"{\"deal\":", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record ? c.record : "no record");
        TempFolder dir;
        // The record lies beside game.dat as game.json.
        if (c.record) dir.Write("game.json", c.record);
        Json out = Verify(dir, GameFile(1, 0, draws, {}));
        // A deal is reported only when it deals the file's board. 4243, a cut-off record and no
        // record all give null.
        EXPECT_EQ(out["deal"], c.deal);
        // "daily" may be absent from the output; absence counts as null here.
        EXPECT_EQ(out.contains("daily") ? out["daily"] : Json(nullptr), c.daily);
    }
}

// Decodes a GIF with giflib; the number of frames, or -1 when it does not decode.
int DecodedFrames(const std::string& path, int& width, int& height) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return -1;
    // ImageCount is read only when the whole GIF decodes; the screen size is read either way.
    const int frames = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
    width = gif->SWidth;
    height = gif->SHeight;
    DGifCloseFile(gif, &error);
    return frames;
}

TEST(ReplayCommand, ExportsTheRecordedGameAsAnAnimationWithMoreFramesThanMoves) {
    TempFolder dir;
    ::setenv("RUBELLO_HOME", dir.File("home").c_str(), 1);
    Random::Seed(7);
    {
        Zarnik game(nullptr, BoardType::squares);
        ASSERT_TRUE(game.NewGame(false));
        for (int move = 0; move < 3; ++move) {
            const auto& cells = game.Field()->Cells();
            int cell = -1;
            // Finds the first cell whose right neighbour in the same row shares its colour. i <
            // 288 and i % 17 < 16 keep i + 1 inside the board and the row.
            for (int i = 0; i < 288 && cell < 0; ++i)
                if (cells[i] != -1 && i % 17 < 16 && cells[i + 1] == cells[i]) cell = i;
            ASSERT_GE(cell, 0);
            game.OnClick(13 + cell % 17 * 32 + 5, 13 + cell / 17 * 32 + 5);
        }
        // Writes the current-game file that export reads below.
        game.Store().Flush();
    }
    ::unsetenv("RUBELLO_HOME");
    config.Parse("");
    gameSaved = false;

    const std::string out = dir.File("game.gif");
    // A fixed umask of 022 makes the expected mode 0644; the old umask is restored after the run.
    const mode_t umaskBefore = ::umask(022);
    ToolResult result = RunTool({"replay", "export", dir.File("home/ZarnikSquares_curr.dat"), "--out", out}, dir);
    ::umask(umaskBefore);
    ASSERT_EQ(result.status, 0) << result.err;
    // A picture to share: readable by others as any new file under the user's umask.
    namespace fs = std::filesystem;
    // 0644: owner read/write, group and others read.
    EXPECT_EQ(fs::status(out).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    int width = 0, height = 0;
    const int frames = DecodedFrames(out, width, height);
    // More frames than the three moves played.
    EXPECT_GT(frames, 3);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 300);
    EXPECT_LE(std::filesystem::file_size(out), 15u * 1024 * 1024);
    // No .part file is left next to the GIF after a successful export.
    EXPECT_FALSE(dir.Exists("game.gif.part"));
}

TEST(ReplayCommand, ExportRefusesWhatIsNoGameFileAndWritesNothing) {
    TempFolder dir;
    // 100 draws are too few for the 289-cell board; header.dat has level 7, which export refuses.
    dir.Write("short.dat", GameFile(0, 0, std::vector<int>(100, 1), {}));
    dir.Write("header.dat", GameFile(7, 0, std::vector<int>(289, 1), {}));
    for (const char* file : {"short.dat", "header.dat", "missing.dat"}) {
        ToolResult result = RunTool({"replay", "export", dir.File(file), "--out", dir.File("out.gif")}, dir);
        EXPECT_EQ(result.status, 1) << file;
        EXPECT_EQ(CountLines(result.err), 1) << result.err;
        EXPECT_FALSE(dir.Exists("out.gif")) << file;
        EXPECT_FALSE(dir.Exists("out.gif.part")) << file;
    }
    // A missing --out and a --speed of 9 are usage errors.
    EXPECT_EQ(RunTool({"replay", "export", dir.File("short.dat")}, dir).status, 2);
    EXPECT_EQ(RunTool({"replay", "export", dir.File("short.dat"), "--out", dir.File("o.gif"), "--speed", "9"}, dir).status, 2);
}

TEST(ReplayCommand, FileThatCannotDealABoardIsAnError) {
    TempFolder dir;
    // 288 draws, one short of a board. A 5-byte file is shorter than the two 4-byte header fields.
    // dir.File("") names the folder itself.
    dir.Write("short.dat", GameFile(0, 0, std::vector<int>(288, 1), {}));
    dir.Write("header.dat", std::string(5, '\0'));
    const std::vector<std::string> files = {dir.File("missing.dat"), dir.File("short.dat"),
                                            dir.File("header.dat"), dir.File("")};
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ToolResult result = RunTool({"replay", "verify", file}, dir);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.out.empty());
        EXPECT_EQ(CountLines(result.err), 1) << result.err;
    }
    // A missing file argument and an unknown replay subcommand are usage errors.
    EXPECT_EQ(RunTool({"replay", "verify"}, dir).status, 2);
    EXPECT_EQ(RunTool({"replay", "check", dir.File("short.dat")}, dir).status, 2);
    // Running with no arguments prints usage text that lists "replay verify FILE".
    EXPECT_NE(RunTool({}, dir).err.find("replay verify FILE"), std::string::npos);
}

}  // namespace
}  // namespace rubello::test
