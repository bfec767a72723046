// The heart designs: colours, inner symbols and the heart picture at any size.
#pragma once

#include <cstdint>

#include "assetgen/Image.h"
#include "common/heart_designs.h"
#include "game/board_geometry.h"

namespace rubello::assetgen {

inline constexpr int HeartCell = CellSize;  // a resting heart fills its cell

// Plain: the body without its symbol, for large decorations.
enum class HeartLook { Normal, Highlighted, Plain };

// Body colour of design `design` (0..HeartDesignCount - 1).
uint32_t HeartColour(int design);

// A heart of design `design` drawn in a `size` × `size` picture, scaled by `scale`
// (1 = resting size), with its inner symbol, gloss and a soft shadow.
Image DrawHeart(int design, int size, double scale, HeartLook look = HeartLook::Normal);

}  // namespace rubello::assetgen
