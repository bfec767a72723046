// Windows virtual-key codes and modifier bits: the key events the game receives carry these,
// whichever back end produced them.
#pragma once

namespace rubello {

inline constexpr int VkBack = 8;
inline constexpr int VkTab = 9;
inline constexpr int VkReturn = 13;
inline constexpr int VkAlt = 18;
inline constexpr int VkEscape = 27;
inline constexpr int VkSpace = 32;
inline constexpr int VkEnd = 35;
inline constexpr int VkHome = 36;
inline constexpr int VkLeft = 37;
inline constexpr int VkUp = 38;
inline constexpr int VkRight = 39;
inline constexpr int VkDown = 40;
inline constexpr int VkInsert = 45;
inline constexpr int VkDelete = 46;
inline constexpr int VkH = 'H';
inline constexpr int VkV = 'V';
inline constexpr int VkY = 'Y';
inline constexpr int VkZ = 'Z';
inline constexpr int VkNumpad0 = 96;
inline constexpr int VkF1 = 112;
inline constexpr int VkF2 = 113;
inline constexpr int VkF3 = 114;
inline constexpr int VkF4 = 115;
inline constexpr int VkF5 = 116;
inline constexpr int VkF10 = 121;

// The `modifiers` bits passed with key events.
inline constexpr int ModShift = 1;
inline constexpr int ModCtrl = 2;
inline constexpr int ModAlt = 4;

}  // namespace rubello
