// The board's sprites: one heart per occupied cell, and the appear, burst and move animations.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "board_view/ABall.h"
#include "game/ZarnikFieldView.h"

namespace rubello {

class OEngine;
class ZarnikField;

// Plays the board's requests one step on every second tick and reports the end of each
// animation back to the board. The hearts are clips of `screen`, which owns them and must
// outlive the view; `heartSprites` only points at them.
class ZarnikFieldVisual : public ZarnikFieldView {
public:
    struct HeartMove {
        int from;
        int to;
    };

    static constexpr int AppearPerStep = 10;
    static constexpr int BurstPerStep = 5;
    static constexpr int MovePerStep = 5;
    static constexpr int StepPause = 1;
    static constexpr double HeartSpeed = 7.0;
    static constexpr double HeartDepth = ABall::Depth;
    static constexpr int AppearFirstFrame = ABall::AppearFirstFrame;
    static constexpr int RestFrame = 9;
    static constexpr int HighlightFrame = RestFrame - 2;
    // A placing sound whenever the entries still queued are a multiple of this.
    static constexpr int TickSoundEvery = 8;
    static constexpr int PlaceSound = 0;
    static constexpr int BurstSound = 6;
    // The pieces of a burst heart fly toward this far above the burst centre.
    static constexpr int PieceRise = 200;

    ZarnikFieldVisual(OEngine& screen, ZarnikField& board);
    ~ZarnikFieldVisual() override;
    ZarnikFieldVisual(const ZarnikFieldVisual&) = delete;
    ZarnikFieldVisual& operator=(const ZarnikFieldVisual&) = delete;

    void Build(bool restoring) override;
    void Clear() override;
    void Tick() override;
    void RefreshColours() override;
    void PlaceRestored(int index, int colourSlot) override;
    void QueueBurst(int index) override;
    void QueueAppear(int index) override;
    void StartAppear() override;
    void StartBurst() override;
    void QueueMove(int from, int to) override;
    void Highlight(int index) override;
    void Unhighlight(int index) override;
    void HideHearts(bool hide) override;

    // Starts the glide of the heart at `from` (if any) to `to`; the entry moves with it.
    void MoveHeart(int from, int to);

    // The heart shown at a cell, or null.
    ABall* HeartAt(int index) const;

    ZarnikField& board;
    OEngine& screen;
    std::vector<ABall*> heartSprites;
    std::deque<int> appearQueue;
    std::deque<int> burstQueue;
    std::deque<HeartMove> moveQueue;
    int appearWait = 0;
    int burstWait = 0;
    int moveWait = 0;
    int burstCentreX = -1;
    int burstCentreY = -1;

private:
    void AppearStep();
    void BurstStep();
    void MoveStep();
    // A heart of colour id `colour` resting at cell `index`, not yet on the screen; null when
    // there is no prototype for the colour.
    std::unique_ptr<ABall> MakeHeart(int index, int colour) const;
    bool AnyHeartGliding() const;
};

}  // namespace rubello
