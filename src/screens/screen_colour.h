// The background colour of the window and of every screen.
#pragma once

namespace rubello {

inline constexpr int ScreenColour = 0xF9E1D6;

}  // namespace rubello
