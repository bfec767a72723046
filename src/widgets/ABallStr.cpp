// The glyph's flight.
#include "widgets/ABallStr.h"

#include <cmath>

namespace rubello {

namespace {
// A late tick advances the flight by at most this share of a turn.
constexpr double MaxStepShare = 0.04;
constexpr double LandDistance = 5.0;
}  // namespace

ABallStr::ABallStr() { SetLevel(0); }

ABallStr::ABallStr(const OClip* source, int n) : OClip(source, n) { SetLevel(0); }

void ABallStr::Tick(int ms) {
    if (landed) {
        OClip::Tick(ms);
        return;
    }
    // A late tick is capped at 0.04 of turnTime, which is 120 ms with the default 3000, so a 500
    // ms stall advances the flight by only 120 ms.
    const int dt = static_cast<int>(std::min<double>(ms, MaxStepShare * turnTime));
    elapsed += dt;
    const double theta = elapsed * sweep / turnTime + startAngle;
    // The radius equals the angle, so the circle widens as theta grows.
    const double r = theta;
    // The level falls linearly from startLevel to 0 over travelTime; with the defaults it is 120
    // at 1750 ms.
    int fade = static_cast<int>(startLevel - (startLevel * elapsed) / travelTime);
    double by = startY + ((targetY - startY) * elapsed) / travelTime;
    if (elapsed > travelTime) {
        by = targetY;
        fade = 0;
    }
    const double nx = startX + r * std::cos(theta);
    // With the default tilt, cos(tilt) is about 0.1, so the vertical swing is a tenth of the
    // horizontal one.
    const double ny = by + r * std::cos(tilt) * std::sin(theta);
    if (std::fabs(nx - targetX) < LandDistance && ny > targetY - landTolerance) landed = true;
    x = nx;
    y = ny;
    z = Depth;
    SetLevel(fade);
    OClip::Tick(dt);
}

}  // namespace rubello
