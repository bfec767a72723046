// The heart sprite and its operations.
#include "board_view/ABall.h"

#include <algorithm>

#include "board_view/sprite_tables.h"
#include "engine/engine_tables.h"

namespace rubello {

namespace {
constexpr int DesignKey = 0xFFFFFF;
}

// A null prototype keeps the default colour and motion.
ABall::ABall(const ABall* prototype) : OClip(prototype, 0) {
    if (!prototype) return;
    colour = prototype->colour;
    motion = prototype->motion;
}

void ABall::OnPathDone(const PointSpeed& /*reached*/) { motion = HeartMotion::Arrived; }

void PlayAppear(ABall& heart) {
    heart.frameDelay = ABall::AppearFrameDelay;
    // The appear animation starts from its first appear frame, with its own frame delay.
    heart.SetFrame(ABall::AppearFirstFrame, -1);
    heart.motion = HeartMotion::Placed;
    heart.visible = true;
    heart.stopped = false;
}

void GlideTo(ABall& heart, double x, double y, double speed) {
    // Appends to the path, so earlier waypoints are still reached first. `OnPathDone` later sets
    // `Arrived`.
    heart.path.push_back(PointSpeed{x, y, 0.0, speed});
    heart.motion = HeartMotion::Moving;
}

void PaintHeartDesign(ABall& heart, int design) {
    const ABall* source = TableEntry(heartDesigns, design);
    if (!source) return;
    // Bounded by `frameCount` (a negative count counts as 0), by the heart's frames and, in the
    // loop, by the design's frames. For example, counts 5, 4 and 3 paint 3 frames.
    const size_t count = std::min(static_cast<size_t>(std::max(heart.frameCount, 0)), heart.frames.size());
    for (size_t i = 0; i < count && i < source->frames.size(); ++i) {
        // The colour key is set on the design's own frames, so it stays set for later paints too.
        source->frames[i]->SetColourKey(DesignKey);
        heart.frames[i]->Draw(source->frames[i].get(), 0, 0);
    }
}

}  // namespace rubello
