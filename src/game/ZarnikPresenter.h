// What a game shows and asks of the screen it plays on; a headless game has none.
#pragma once

#include <memory>
#include <optional>

#include "game/ZarnikFieldView.h"
#include "game/deal.h"

namespace rubello {

class ZarnikField;

// Implemented beside the board view for the main game screen. The game owns its presenter
// and destroys it last, after the board: the presenter adds the frame decorations when it is
// created and removes everything it added (decorations, level label, score digits, banner)
// when it is destroyed. Every call happens on the window thread, from the game's own
// operations; none of them may destroy the game.
class ZarnikPresenter {
public:
    virtual ~ZarnikPresenter() = default;

    // Creates the board's view; runs inside the board's constructor, so the view may keep
    // the board but must not call it yet.
    virtual std::unique_ptr<ZarnikFieldView> MakeBoardView(ZarnikField& board) = 0;

    // Shows the level's name (0 Novice, 1 Expert, 2 Master), its letters flying in.
    virtual void ShowLevel(int level) = 0;
    // Shows the board's deal number small in the panel (a daily deal with its day); none
    // shows nothing.
    virtual void ShowDeal(const std::optional<DealRecord>& deal) = 0;
    // Shows the score counter's new total; `reset` first hides every digit, as a counter
    // that starts again from 0 does.
    virtual void ShowScore(int total, bool reset) = 0;
    // Adds (show) or removes (hide) the banner sprite with its top-left corner at (x, y).
    virtual void ShowBanner(bool show, int x, int y) = 0;
    // The banner's transparency level while it pulses.
    virtual void SetBannerLevel(int level) = 0;
    // Ticks the screen by `elapsed` ms (moves and draws its sprites) and redraws it whole.
    virtual void TickScreen(int elapsed) = 0;
    virtual void Redraw() = 0;

    // The pointer in window client coordinates.
    virtual void PointerPosition(int& x, int& y) const = 0;
    // A move cleared a colour and the score doubled: a short flare beside the score and a sound,
    // while the move goes on.
    virtual void ShowScoreDoubled() = 0;
    // A game just ended: sound effect 6, restarted if it is playing.
    virtual void PlayGameOver() = 0;
    // A finished game with points: opens the result screen. The screen may start the next
    // game later, never inside this call.
    virtual void OpenResultScreen() = 0;
};

}  // namespace rubello
