// Where the board lies on the main screen: 17 x 17 cells of 32 pixels from (13, 13).
#pragma once

namespace rubello {

inline constexpr int BoardColumns = 17;
inline constexpr int BoardRows = 17;
inline constexpr int BoardCells = BoardColumns * BoardRows;
inline constexpr int CellSize = 32;
inline constexpr int BoardOriginX = 13;
inline constexpr int BoardOriginY = 13;
// The banner that stands centred on the board.
inline constexpr int BannerWidth = 310;
inline constexpr int BannerHeight = 117;

}  // namespace rubello
