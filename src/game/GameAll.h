// The base of every game: the colours in play, the game-file store, the presenter and the banner.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/SaveReplay.h"
#include "game/ZarnikFieldOwner.h"
#include "game/ZarnikPresenter.h"

namespace rubello {

// Holds what any game of the family needs. It owns its presenter (none for a headless game)
// and its store; a derived game owns the board, which is destroyed before the presenter.
class GameAll : public ZarnikFieldOwner {
public:
    explicit GameAll(std::unique_ptr<ZarnikPresenter> presenter);
    ~GameAll() override;
    GameAll(const GameAll&) = delete;
    GameAll& operator=(const GameAll&) = delete;

    // NewGame(false).
    virtual void Restart();
    // Key presses forwarded by the main screen; the game takes none (returns 0).
    virtual int OnKeyDown(int key, int modifiers);
    // A released left button at (x, y) in window client coordinates.
    virtual void OnClick(int x, int y) = 0;
    // One tick of `elapsed` ms: pulses the banner while it is shown.
    virtual void Tick(int elapsed);
    // Milliseconds of ticks until `Tick` next changes something; NeverDue when only a click,
    // a key or a call from the screen can.
    virtual int NextDueMs() const;
    // Resets counters and colours; leaves the state, the score and the board alone.
    virtual void ResetSession() = 0;
    // Restores the game saved in the configuration; false when the saved game is unusable
    // (the main screen then deals a new game).
    virtual bool Resume() = 0;
    // The main screen forwards the end of its own clip paths; the game takes none.
    virtual void OnClipPathDone(int id);
    virtual int Score() const = 0;
    // Sum of (i + 1) x 10000 over the colours cleared so far; kept on purpose, nothing calls it.
    virtual int ClearedColoursBonus() const;
    virtual bool AllColoursCleared() const;
    // Whether (x, y) lies on the board, so that a press there belongs to the game.
    virtual bool BoardContains(int x, int y) const = 0;
    // Repaints every heart with its colour's current design.
    virtual void RefreshView() = 0;
    // Shows or hides the pulsing banner in the middle of the board.
    virtual void ShowBanner(bool show);
    virtual void BannerOrigin(int& x, int& y) const = 0;
    // (200, 25), not the banner's real size; kept on purpose, nothing calls it.
    virtual void BannerSize(int& width, int& height) const;

    // ZarnikFieldOwner: the colour list, its count in play and the store.
    const std::array<int, ColourSlots>& Colours() const override { return colours; }
    int ColoursLeft() const override { return coloursLeft; }
    void SetColoursLeft(int count) override { coloursLeft = count; }
    SaveReplay& Store() override { return *store; }

    ZarnikPresenter* Presenter() const { return presenter.get(); }

    // True while the banner is up; the main screen hides it before handling input.
    bool bannerShown = false;

protected:
    std::unique_ptr<ZarnikPresenter> presenter;
    std::array<int, ColourSlots> colours{0, 1, 2, 3, 4, 5};
    std::unique_ptr<SaveReplay> store;
    int coloursLeft = 0;
    int bannerAlpha = 0;
    int bannerStep = 1;
};

}  // namespace rubello
