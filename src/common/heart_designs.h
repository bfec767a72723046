// How many heart designs the data files hold, and which of them form the high-contrast set.
#pragma once

#include <array>

namespace rubello {

// Designs 0..11 are the classic set; 12..17 the high-contrast set, told apart by brightness and
// symbol alone, for players who cannot rely on hue.
inline constexpr int HeartDesignCount = 18;
inline constexpr int ClassicDesignCount = 12;
// The design of each colour id 0..5 that the high-contrast preset gives.
inline constexpr std::array<int, 6> HighContrastDesigns = {12, 13, 14, 15, 16, 17};

}  // namespace rubello
