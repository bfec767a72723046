// What the board asks of the view that animates it; the board runs headless without one.
#pragma once

namespace rubello {

// The board owns its view and reports every change to it, cell by cell; the view plays the
// requests at its own pace and reports the end of each animation back through the board's
// NotifyBoardReady, NotifyBurstDone and NotifyShiftDone. The order of requests is part of the
// contract: the view plays queues in the order it received them.
class ZarnikFieldView {
public:
    virtual ~ZarnikFieldView() = default;

    // A new board: drop every sprite and prepare one empty entry per cell. `restoring` tells
    // that the cells will come through PlaceRestored instead of the appear animation.
    virtual void Build(bool restoring) = 0;
    // Drops every sprite and every queued request.
    virtual void Clear() = 0;
    // One game tick; the view counts calls and ignores elapsed time.
    virtual void Tick() = 0;
    // Repaints every heart with its colour's current design.
    virtual void RefreshColours() = 0;
    // A resting heart of the owner's colour slot `colourSlot` at cell `index`.
    virtual void PlaceRestored(int index, int colourSlot) = 0;
    // Queues a cell for bursting, or -1 as a separator between two bands of the burst.
    virtual void QueueBurst(int index) = 0;
    // Queues a freshly filled cell for the appear animation.
    virtual void QueueAppear(int index) = 0;
    // Puts the appear queue into playing order and lets it play.
    virtual void StartAppear() = 0;
    // Puts the burst queue into playing order (shuffled between separators) and lets it play.
    virtual void StartBurst() = 0;
    // Queues the heart of cell `from` (if any) to glide to cell `to`.
    virtual void QueueMove(int from, int to) = 0;
    // Shows or stops showing cell `index` as part of the group under the pointer (0..288).
    virtual void Highlight(int index) = 0;
    virtual void Unhighlight(int index) = 0;
    // Hides every heart while the game's banner is up.
    virtual void HideHearts(bool hide) = 0;
};

}  // namespace rubello
