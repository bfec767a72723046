// Exporting a recorded game as an animation: the replay on the virtual clock, frame by frame.
#include "app/animation_export.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "app/ScriptedRun.h"
#include "common/GifWriter.h"
#include "common/file_io.h"
#include "common/file_limits.h"
#include "game/Zarnik.h"
#include "game/deal.h"
#include "game/replay_verify.h"
#include "persistence/settings.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"

namespace rubello {

namespace fs = std::filesystem;

namespace {

constexpr int FrameMs = 100;
// GIF frame delays are in hundredths of a second, so 100 ms is 10.
constexpr int FrameDelayCs = FrameMs / 10;
// When the intro is passed and when the replay starts, on the virtual clock.
constexpr uint32_t PassIntroMs = 40;
constexpr uint32_t ReplayStartMs = 200;
// After the last move has played out, the end stays in the picture this long.
constexpr int TailMs = 1500;
// The longest a game may take, whatever its moves: generous beside the slowest real replay.
constexpr uint32_t MsPerMove = 15000;
// The run's cap: a 40-move game may take 200 + 30000 + 15000 × 40 = 630200 ms on the virtual
// clock.
constexpr uint32_t MsBeyondMoves = 30000;

// A state folder of its own for the run, removed with everything in it.
class ScratchHome {
public:
    ScratchHome() {
        std::string pattern = (fs::temp_directory_path() / "rubello-export-XXXXXX").string();
        // mkdtemp fills in the X's in place; on failure path stays empty, which the caller checks.
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchHome() {
        std::error_code ignored;
        // Errors are ignored, so a folder that cannot be removed is left behind.
        if (!path.empty()) fs::remove_all(path, ignored);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;
    std::string path;
};

// Sets an environment variable for the scope, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variable, const std::string& value) : name(variable) {
        // The old value is copied before setenv, since the pointer getenv returned may not survive
        // that call; name must outlive this object.
        if (const char* old = std::getenv(name)) saved = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (saved) {
            ::setenv(name, saved->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::optional<std::string> saved;
};

// The frame's pixels averaged down (or repeated up) to width × height, red-green-blue.
std::vector<uint8_t> Scaled(const FrameBuffer& frame, int width, int height) {
    // Each output pixel averages the source block [x0, x1) × [y0, y1); the source is read in
    // blue-green-red order and written out red-green-blue.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    const int fw = frame.Width(), fh = frame.Height();
    for (int y = 0; y < height; ++y) {
        const int y0 = y * fh / height, y1 = std::max(y0 + 1, (y + 1) * fh / height);
        for (int x = 0; x < width; ++x) {
            // Halving 800 to 400 maps x = 3 to columns 6 and 7; doubling 800 to 1600 maps x = 3 to
            // column 1 alone, the max keeping the block at least one pixel wide.
            const int x0 = x * fw / width, x1 = std::max(x0 + 1, (x + 1) * fw / width);
            int sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* row = frame.Data() + static_cast<size_t>(sy) * static_cast<size_t>(frame.Stride());
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = row + static_cast<size_t>(sx) * 3;
                    sum[0] += p[2], sum[1] += p[1], sum[2] += p[0];
                }
            }
            const int n = (y1 - y0) * (x1 - x0);
            uint8_t* out = &rgb[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(sum[c] / n);
        }
    }
    return rgb;
}

bool CopyFile(const std::string& from, const std::string& to, size_t maxSize) {
    std::vector<uint8_t> bytes;
    // The read is bounded by maxSize, then the copy is written atomically; either failure gives
    // false.
    return ReadWholeFile(from, bytes, maxSize) && WriteFileAtomically(to, bytes.data(), bytes.size());
}

}  // namespace

bool ExportAnimation(const std::string& gameFile, const std::string& outPath, const AnimationOptions& options,
                     AnimationReport& report, std::string& error) {
    GameRecord record;
    // This branch catches a header with no valid level or game type. VerifyReplay still runs so
    // that its own message is given when it rejects the file; otherwise a fixed message is used.
    if (!ReadGameFile(gameFile, record) || record.level < 0 || record.level >= LevelCount || record.gameType < 0 ||
        record.gameType > 2) {
        ReplayOutcome ignored;
        error = VerifyReplay(gameFile, ignored, error) ? gameFile + ": not a game file: its header names no level"
                                                       : error;
        return false;
    }
    ReplayOutcome outcome;
    if (!VerifyReplay(gameFile, outcome, error)) return false;
    // The report is cleared only once the replay has verified, so an earlier failure leaves the
    // caller's report untouched.
    report = AnimationReport{};
    report.moves = outcome.moves;

    ScratchHome home;
    if (home.path.empty()) {
        error = "cannot make a folder to play the game in";
        return false;
    }
    // The game is copied into the scratch folder that RUBELLO_HOME names for the run.
    const std::string replayFile = (fs::path(home.path) / "ZarnikSquares_repl.dat").string();
    if (!CopyFile(gameFile, replayFile, MaxGameFileSize)) {
        error = "cannot copy " + gameFile + " to play it";
        return false;
    }
    // The deal record is copied beside the copy only when one can be read; a failed copy is not
    // checked.
    if (ReadDealRecord(gameFile)) CopyFile(DealRecordPath(gameFile), DealRecordPath(replayFile), MaxDealRecordSize);
    ScopedEnvironment state("RUBELLO_HOME", home.path);

    // Frames go to a .part file that is renamed only on success, so outPath never holds a partial
    // animation.
    const std::string partPath = outPath + ".part";
    GifWriter gif;
    if (!gif.Open(partPath, options.width, options.height, error)) return false;

    ScriptedRun run;
    bool failed = false;
    bool lastMoveShown = false;
    int tailLeft = TailMs;
    const auto finish = [&run] {
        // Setting closing before RequestClose makes the close final, as at the end of a scripted
        // run.
        run.Window().closing = true;
        run.Window().RequestClose();
    };
    // Each call adds one frame of the current picture, then schedules the next call FrameMs later,
    // so frames are taken at 200, 300, 400 ms and on.
    std::function<void(uint32_t)> capture = [&](uint32_t at) {
        if (failed) return;
        std::string frameError;
        if (!gif.AddFrame(Scaled(run.Headless().Frame(), options.width, options.height), FrameDelayCs, frameError)) {
            failed = true;
            error = frameError;
            finish();
            return;
        }
        ++report.frames;
        const Zarnik* game = mainScreen ? mainScreen->game.get() : nullptr;
        // The end counts as shown once the game has made all the verified moves and is in none of
        // the four states listed.
        if (game && !lastMoveShown && game->Summary().moves >= outcome.moves && game->State() != GameState::filling &&
            game->State() != GameState::bursting && game->State() != GameState::shiftingUp &&
            game->State() != GameState::shiftingToCentre)
            lastMoveShown = true;
        // After the end is first seen, tailLeft goes 1400, 1300, … 0, −100: that frame and fifteen
        // more are added, the last one ending the run.
        if (lastMoveShown && (tailLeft -= FrameMs) < 0) {
            finish();
            return;
        }
        // The lambda captures capture by reference in order to call itself; capture lives until
        // Run returns.
        run.Headless().ScheduleAt(at + FrameMs, [&capture, at] { capture(at + FrameMs); });
    };
    // A left-button release at (10, 10) is posted for passing the intro.
    run.Headless().PostAt(PassIntroMs, {.type = MessageType::LButtonUp, .x = 10, .y = 10});
    run.At(ReplayStartMs, [&] {
        // Without a main screen nothing is captured and lastMoveShown stays false, so the export
        // fails.
        if (!mainScreen) return;
        FastSpeed = options.speed;
        mainScreen->StartDemo(true);
        capture(ReplayStartMs);
    });
    const uint32_t limit = ReplayStartMs + MsBeyondMoves + MsPerMove * static_cast<uint32_t>(outcome.moves);
    std::string runError;
    ScriptStep wait;
    // One wait step as long as the cap: if the end was never seen, the run closes by itself at
    // limit.
    wait.ms = static_cast<int>(limit);
    const bool ran = run.Run({wait}, home.path, runError);
    std::string closeError;
    // The GIF is closed whatever happened, before the .part file is renamed or removed.
    const bool closed = gif.Close(closeError);
    std::error_code ignored;
    // The run ends early on purpose once the end has been shown, which it reports as steps
    // left undone; only a run that never got there failed.
    if (failed || !closed || !lastMoveShown) {
        fs::remove(partPath, ignored);
        // A close error takes precedence over a run error, and a run error with text over the
        // time-out message.
        if (!failed) error = !closed ? closeError : !ran && !runError.empty() ? runError : "the game did not play to its end in time";
        return false;
    }
    report.distinctFrames = gif.DistinctFrames();
    // ignored doubles as the rename's error: a failed rename removes the .part file and reports
    // outPath.
    fs::rename(partPath, outPath, ignored);
    if (ignored) {
        fs::remove(partPath, ignored);
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}

}  // namespace rubello
