// The heart sprite: its appear animation, its glide from cell to cell and its painted design.
#pragma once

#include <cstdint>

#include "graphics/OClip.h"

namespace rubello {

enum class HeartMotion : uint8_t {
    Arrived = 0,  // its last glide ended
    Placed = 2,   // created or appearing
    Moving = 3,   // gliding along its path
};

// Hearts on the board are copies of a prototype and share its pixels: painting one heart
// repaints every heart of its colour.
class ABall : public OClip {
public:
    bool NextDueTellsAll() const override { return true; }
    static constexpr int AppearFirstFrame = 2;
    static constexpr int AppearFrameDelay = 20;
    static constexpr double Depth = -100.0;

    ABall() = default;
    // A copy of `prototype` (pixels shared) with its colour and motion.
    explicit ABall(const ABall* prototype);

    void OnPathDone(const PointSpeed& reached) override;

    int colour = 0;
    HeartMotion motion = HeartMotion::Placed;
};

// Starts the appear animation; the clip's frame commands stop it on the resting frame.
void PlayAppear(ABall& heart);
// Queues a glide to (x, y) at `speed` pixels per tick period after any queued waypoints.
void GlideTo(ABall& heart, double x, double y, double speed);
// Paints design `design` over the heart's frames; white parts of the design leave them as
// they were. Nothing for a design the table does not hold.
void PaintHeartDesign(ABall& heart, int design);

}  // namespace rubello
