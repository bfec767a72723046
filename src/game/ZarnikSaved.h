// The replay: plays the last finished game again from the replay file, over and over.
#pragma once

#include <vector>

#include "game/RecordedDraws.h"
#include "game/Zarnik.h"

namespace rubello {

// Takes its draws and clicks from the replay file: one recorded click every
// 2000 / (FastSpeed + 1) ms while it waits for a click; when the clicks run out or the game
// ends, the same game starts again. The main screen sets the level (from ReadReplayHeader)
// and `demoRunning` before creating it.
//
// A replay file that is missing or holds fewer than the board's draws cannot describe a game:
// NewGame then returns false, ReplayFailed() turns true and the replay stays inert (no board,
// no moves). The main screen checks both after NewGame, Resume and Tick and, on failure, ends
// the replay as it does on a click: clears `demoRunning`, restores the player's level and
// starts a normal game.
class ZarnikSaved : public Zarnik {
public:
    explicit ZarnikSaved(std::unique_ptr<ZarnikPresenter> presenter, BoardType type = BoardType::squares);
    ~ZarnikSaved() override;

    // Reopens the replay file and reads the board's draws; false when it holds too few.
    bool NewGame(bool restoring) override;
    void OnClick(int x, int y) override;
    void Tick(int elapsed) override;
    // The next self-played move, too.
    int NextDueMs() const override;
    bool Resume() override;
    void SaveState() override;
    void FinishGame() override;
    // The next recorded draw, or 0 when it lies outside 0..n-1.
    int RandomBelow(int n) override;
    int PickOne(std::vector<int> list) override;

    // Gives the next recorded click to the game; false when the clicks have run out.
    // `accepted` tells whether the game made a move of it.
    bool PlayNextMove(bool& accepted);
    bool PlayNextMove() {
        bool accepted = false;
        return PlayNextMove(accepted);
    }
    bool ReplayFailed() const { return replayFailed; }

    // Milliseconds since the last replayed move; shared by every replay.
    static inline int moveTimer = 0;

protected:
    // The number kept beside the replay file, when it deals the file's board.
    std::optional<DealRecord> NextBoardDeal() override;

private:
    // The board's draws read from the file, handed out in order.
    RecordedDraws draws;
    bool replayFailed = false;
};

}  // namespace rubello
