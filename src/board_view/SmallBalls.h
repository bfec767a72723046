// The particle manager: spawns the pieces of bursts and button presses and fades them out.
#pragma once

#include <vector>

#include "board_view/AKillBall.h"
#include "engine/EffectsOverlay.h"
#include "graphics/OClip.h"

namespace rubello {

// Never added to a screen or drawn; ticked by the main window before the current screen.
// The pieces are clips of the screen they were spawned on, which owns and destroys them; the
// manager only lists the live ones.
class SmallBalls : public OClip, public EffectsOverlay {
public:
    static constexpr int MaxPieces = 150;

    SmallBalls() = default;
    ~SmallBalls() override;

    void Spawn(OEngine* screen, int x, int y, int design, int kind, int targetX = -1,
               int targetY = -1) override;
    void RemoveAll() override;
    // Every third call fades each live piece by its step and expires the faded ones and those
    // that rose above the screen.
    void Tick(int elapsed) override;
    // Every tick while pieces live.
    int NextDueMs() const override;

    // Drops a piece that is being destroyed from the list.
    void Forget(const AKillBall* piece);

    std::vector<AKillBall*> pieces;
    int fadeStepMin = 0;
    int fadeStepMax = 0;
    int updateCounter = 0;
};

}  // namespace rubello
