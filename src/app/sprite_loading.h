// Loading and releasing the sprite tables every screen copies its clips from.
#pragma once

namespace rubello {

// Fills the tables of board_view, engine and widgets from the data root. A clip file that is
// missing or unreadable ends the program through `FatalMissingFile`.
void LoadSpriteTables();
// Empties every table; entries never loaded are skipped.
void FreeSpriteTables();

}  // namespace rubello
