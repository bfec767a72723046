// A game played without a screen, a file or the random generator, from a recorded board and
// clicks: it computes the position a game stood at after any number of its moves.
#pragma once

#include <vector>

#include "game/RecordedDraws.h"
#include "game/Zarnik.h"

namespace rubello {

// Deals its board from recorded draws and takes the moves it is given, each completed inside
// the call as a headless game does. It saves nothing and writes no file; the level is the
// setting `Level`, as for the game it stands in for.
class ZarnikRewind : public Zarnik {
public:
    explicit ZarnikRewind(std::vector<int> draws);

    // Deals the board; false when the draws do not cover it.
    bool Deal();
    // Clicks at (x, y); true when the game made a move of it.
    bool Play(int x, int y);

    // A recorded draw, 0 when it lies outside 0..n-1 (as the replay counts it).
    int RandomBelow(int n) override;
    void SaveState() override {}
    void FinishGame() override {}

private:
    RecordedDraws draws;
};

}  // namespace rubello
