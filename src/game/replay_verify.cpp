// Headless replay of a game file, as the replay verifier and the benchmarks run it.
#include "game/replay_verify.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "common/file_limits.h"
#include "game/ZarnikSaved.h"
#include "game/game_flags.h"
#include "persistence/settings.h"

namespace rubello {

namespace {

// Restores a global when it leaves scope.
template <class T>
class Restore {
public:
    // Copies the value at construction, and the destructor writes it back on every way out, the
    // early failure return included.
    explicit Restore(T& value) : value(value), saved(value) {}
    ~Restore() { value = saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& value;
    T saved;
};

// Why the file cannot deal a board, in words.
std::string DescribeUnusableFile(const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return path + ": is a folder, not a game file";
    // file_size returns (uintmax_t)-1 on error, so the `!ec` test stops a missing file from being
    // called too large.
    if (std::filesystem::file_size(path, ec) > MaxGameFileSize && !ec)
        return path + ": not a game file: larger than " + std::to_string(MaxGameFileSize) + " bytes";
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return path + ": cannot open: " + std::strerror(errno);
    // With no folder, no oversize and a successful open, the message falls back to the length: the
    // header plus one draw per cell.
    int needed = SaveReplay::HeaderSize + BoardCells * SaveReplay::DrawSize;
    return path + ": not a game file: shorter than its header and the board's " + std::to_string(BoardCells) +
           " draws (" + std::to_string(needed) + " bytes)";
}

}  // namespace

bool VerifyReplay(const std::string& path, ReplayOutcome& outcome, std::string& error) {
    // Level and demoRunning are globals the game reads; both go back to their earlier values
    // whenever this returns.
    Restore<int> keepLevel(Level);
    Restore<bool> keepDemo(demoRunning);
    demoRunning = true;

    ZarnikSaved game(nullptr);
    game.Store().SetReplayPath(path);
    int level = 0;
    int gameType = 0;
    // A header that does not read leaves level 0, the same as ReplayOutcome's default.
    if (!game.Store().ReadReplayHeader(level, gameType)) level = 0;
    // Set before NewGame, so the board is dealt with the header's level in effect.
    Level = level;
    if (!game.NewGame(false)) {
        error = DescribeUnusableFile(path);
        return false;
    }

    outcome = ReplayOutcome{};
    outcome.level = level;
    bool accepted = false;
    // Ends when the game leaves awaitingClick or PlayNextMove reports no more clicks. A click the
    // game rejects is skipped and is neither counted nor scored.
    while (game.State() == GameState::awaitingClick && game.PlayNextMove(accepted)) {
        if (!accepted) continue;
        ++outcome.moves;
        outcome.scores.push_back(game.Score());
    }
    outcome.score = game.Score();
    outcome.coloursLeft = game.ColoursLeft();
    outcome.gameOver = game.State() == GameState::noMovesLeft;
    outcome.board = game.Field()->Cells();
    for (int value : outcome.board) {
        if (value != EmptyCell) ++outcome.heartsLeft;
    }
    // Set only when the side record's number deals this file's board.
    outcome.deal = ReadDealRecord(path);
    return true;
}

}  // namespace rubello
