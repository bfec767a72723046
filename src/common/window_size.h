// The game's window and the picture it shows, in pixels at single size.
#pragma once

namespace rubello {

inline constexpr int WindowWidth = 800;
inline constexpr int WindowHeight = 600;

}  // namespace rubello
