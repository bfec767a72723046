// The self-playing demo: endless Novice games whose moves the game chooses itself.
#pragma once

#include "game/Zarnik.h"

namespace rubello {

// Plays a move every 2000 / (FastSpeed + 1) ms while it waits for a click, always the group
// holding the highest-indexed cell among those large enough to burst. Ignores the player's
// clicks, saves nothing, and starts a new game when one ends. The main screen sets the level
// and `demoRunning` before creating it, so its draws are not recorded.
class ZarnikDemo : public Zarnik {
public:
    explicit ZarnikDemo(std::unique_ptr<ZarnikPresenter> presenter, BoardType type = BoardType::squares);

    void OnClick(int x, int y) override;
    void Tick(int elapsed) override;
    // The next self-played move, too.
    int NextDueMs() const override;
    bool Resume() override;
    void SaveState() override;
    void FinishGame() override;
    // The program's generator, not recorded.
    int RandomBelow(int n) override;

    // Top-left pixel of the cell the demo would click next; (50, 50) when no group qualifies.
    void ChooseMove(int& x, int& y);

    // Milliseconds since the last demo move; shared by every demo, as one demo follows another.
    static inline int moveTimer = 0;
};

// The pause between two self-played moves for a speed setting; a setting outside 0..4 counts
// as the nearest one.
int SelfPlayDelay(int fastSpeed);

}  // namespace rubello
