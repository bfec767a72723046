// The board's sprite tables loaded at start-up, and the one particle manager.
#pragma once

#include <memory>
#include <vector>

#include "board_view/ABall.h"
#include "board_view/SmallBalls.h"

namespace rubello {

// "clp/ball/%dd.clp" (piece clips) and two independent loads of "clp/ball/%d.clp" (heart
// prototypes, paint sources), one of each per design (HeartDesignCount). Owned here, filled by
// start-up (tests fill them with their own clips).
extern std::vector<std::unique_ptr<OClip>> pieceClips;
extern std::vector<std::unique_ptr<ABall>> heartPrototypes;
extern std::vector<std::unique_ptr<ABall>> heartDesigns;
// Created by start-up, which also points `effectsOverlay` at it.
extern std::unique_ptr<SmallBalls> smallBalls;

}  // namespace rubello
