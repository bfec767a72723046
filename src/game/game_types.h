// Enumerations shared by the board, the game and the board view.
#pragma once

#include <cstdint>

namespace rubello {

// The game's state byte: which phase of a move the game is in.
enum class GameState : uint8_t {
    filling = 1,
    awaitingClick = 2,
    bursting = 3,
    shiftingUp = 4,
    restoring = 5,
    gameOverPause = 6,
    noMovesLeft = 7,
    aborted = 8,
    shiftingToCentre = 9,
};

// The difficulty level (setting `Level`).
enum class GameLevel : int {
    novice = 0,
    expert = 1,
    master = 2,
};

// Only chooses the prefix of the saved-game keys and game files; every game is of type squares.
enum class BoardType : int {
    squares = 0,
    hexagons = 1,
    bubbles = 2,
};

}  // namespace rubello
