// The headless game that computes a recorded position.
#include "game/ZarnikRewind.h"

#include <utility>

namespace rubello {

ZarnikRewind::ZarnikRewind(std::vector<int> draws)
    : Zarnik(nullptr, BoardType::squares), draws{std::move(draws)} {
    store->Detach();
}

bool ZarnikRewind::Deal() {
    // FillRandom takes one draw per cell, so fewer than BoardCells draws cannot deal the board.
    if (draws.values.size() < static_cast<size_t>(BoardCells)) return false;
    // Rewinds the draws, so every Deal builds the same board from the first draw.
    draws.next = 0;
    return NewGame(false);
}

bool ZarnikRewind::Play(int x, int y) {
    if (!AcceptsClick(x, y)) return false;
    OnClick(x, y);
    return true;
}

int ZarnikRewind::RandomBelow(int n) { return draws.Below(n); }

}  // namespace rubello
