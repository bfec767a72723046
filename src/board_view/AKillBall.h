// One piece of a burst: it spirals inward while drifting toward its end point.
#pragma once

#include <numbers>

#include "graphics/OClip.h"

namespace rubello {

class SmallBalls;

class AKillBall : public OClip {
public:
    bool NextDueTellsAll() const override { return true; }
    static constexpr double SpawnDepth = -1000.0;
    static constexpr double FlightDepth = -1001.0;

    AKillBall() = default;
    // Leaves its manager's list, so the manager never points at a destroyed piece.
    ~AKillBall() override;

    void Tick(int elapsed) override;
    // A piece moves on every tick of its flight.
    int NextDueMs() const override { return 0; }

    double startX = 0, startY = 0;
    double endX = 0, endY = 0;
    double phase = 0;
    double tilt = std::numbers::pi / 2 - 0.4;
    double minRadius = 0.1;
    double turnTime = 2000.0;
    double travelTime = 5000.0;
    int elapsed = 0;
    int fadeStep = 0;
    SmallBalls* manager = nullptr;
};

}  // namespace rubello
