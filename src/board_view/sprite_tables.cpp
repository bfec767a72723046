// Storage of the board's sprite tables.
#include "board_view/sprite_tables.h"

namespace rubello {

std::vector<std::unique_ptr<OClip>> pieceClips;
std::vector<std::unique_ptr<ABall>> heartPrototypes;
std::vector<std::unique_ptr<ABall>> heartDesigns;
std::unique_ptr<SmallBalls> smallBalls;

}  // namespace rubello
