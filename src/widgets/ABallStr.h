// A glyph sprite (digit or letter) that flies in on a widening spiral and lands on its place.
#pragma once

#include <numbers>

#include "graphics/OClip.h"

namespace rubello {

// The glyph circles around a centre that sinks from (startX, startY) to (startX, targetY)
// while fading in from `startLevel`; it lands, and stops moving, the first time it passes
// within 5 pixels of targetX no more than `landTolerance` above targetY.
class ABallStr : public OClip {
public:
    bool NextDueTellsAll() const override { return true; }
    static constexpr double Depth = -111111.0;

    ABallStr();
    ABallStr(const OClip* source, int n);

    void Tick(int elapsed) override;
    // Every tick until it lands; then as any clip.
    int NextDueMs() const override { return landed ? OClip::NextDueMs() : 0; }

    int targetX = 0, targetY = 0;
    int startX = 0, startY = 0;
    double sweep = 3.0;
    double startAngle = 0.0;
    bool landed = false;
    int elapsed = 0;
    int landTolerance = 15;
    double tilt = std::numbers::pi / 2 - 0.1;
    double turnTime = 3000.0;
    double travelTime = 3500.0;
    int startLevel = 240;
};

}  // namespace rubello
