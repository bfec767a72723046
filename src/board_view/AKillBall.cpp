// The flight of a burst piece.
#include "board_view/AKillBall.h"

#include <algorithm>
#include <cmath>

#include "board_view/SmallBalls.h"

namespace rubello {

namespace {
// A late tick advances the flight by at most this share of a turn.
constexpr double MaxStepShare = 0.04;
// The spiral starts with a radius of up to this many pixels and closes by 2π per turn.
constexpr double OuterRadius = 6 * std::numbers::pi;
}  // namespace

AKillBall::~AKillBall() {
    if (manager) manager->Forget(this);
}

void AKillBall::Tick(int ms) {
    const int dt = static_cast<int>(std::min<double>(ms, MaxStepShare * turnTime));
    elapsed += dt;
    const double theta = 2 * std::numbers::pi * elapsed / turnTime + phase;
    double r = OuterRadius - theta;
    if (r < minRadius) r = 0;
    double bx = startX + elapsed * (endX - startX) / travelTime;
    if (elapsed > travelTime) bx = endX;
    const double by = startY + elapsed * (endY - startY) / travelTime;
    x = bx + r * std::cos(theta);
    y = by + r * std::cos(tilt) * std::sin(theta);
    z = FlightDepth;
    OClip::Tick(dt);
}

}  // namespace rubello
