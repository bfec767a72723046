// The keyboard cursor and its frame.
#include "board_view/BoardCursor.h"

#include <algorithm>

#include "engine/OKillWindowButton.h"
#include "engine/engine_tables.h"
#include "game/board_geometry.h"
#include "platform/OWindow.h"

namespace rubello {

// The frame starts as a still, hidden copy of the frame clip, and PlaceFrame puts it on the start
// cell; if the copy fails, frame stays null and every later frame method checks for that.
BoardCursor::BoardCursor(OEngine& screen) : screen(screen) {
    frame = AddClipCopy(&screen, TableEntry(clips, FrameClip), 0, 0, FrameDepth);
    if (frame) {
        frame->stopped = true;
        frame->visible = false;
    }
    PlaceFrame();
}

BoardCursor::~BoardCursor() {
    if (frame) screen.RemoveClip(frame, true);
}

void BoardCursor::NoticePointer() {
    int x = 0, y = 0;
    // Without a window the pointer counts as standing at 0,0.
    if (screen.window) screen.window->GetCursorClientPos(x, y);
    pointerSeen = true;
    pointerX = x;
    pointerY = y;
}

void BoardCursor::Move(int columns, int rows) {
    // Each axis is clamped on its own: from column 0, Move(-1, 1) leaves the column at 0 and still
    // goes one row down.
    column = std::clamp(column + columns, 0, BoardColumns - 1);
    row = std::clamp(row + rows, 0, BoardRows - 1);
    PlaceFrame();
    TakeOver();
}

// Turning the target into a relative move reuses Move's clamping and takeover; from column 3,
// MoveTo(-5, 2) ends on column 0.
void BoardCursor::MoveTo(int toColumn, int toRow) { Move(toColumn - column, toRow - row); }

void BoardCursor::TakeOver() {
    // Storing the pointer's present position means HoverPoint sees no movement on its next call,
    // so the keys keep the lead until the pointer really moves.
    NoticePointer();
    keysLead = true;
}

void BoardCursor::HoverPoint(int& x, int& y) {
    const int lastX = pointerX, lastY = pointerY;
    const bool seenBefore = pointerSeen;
    NoticePointer();
    // On the very first call nothing was seen before, so the pointer takes the lead even if it has
    // not moved.
    if (!seenBefore || pointerX != lastX || pointerY != lastY) keysLead = false;
    if (keysLead) {
        CellMiddle(x, y);
    } else {
        x = pointerX;
        y = pointerY;
    }
}

void BoardCursor::CellMiddle(int& x, int& y) const {
    // Example: column 2 gives BoardOriginX + 2 * CellSize + CellSize / 2, the centre of the third
    // cell from the left.
    x = BoardOriginX + column * CellSize + CellSize / 2;
    y = BoardOriginY + row * CellSize + CellSize / 2;
}

void BoardCursor::ShowFrame(bool allowed) {
    // Hidden whenever the pointer leads, even when `allowed` holds.
    if (frame) frame->visible = allowed && keysLead;
}

void BoardCursor::PlaceFrame() {
    if (!frame) return;
    // The frame goes on the cell's top-left corner, while CellMiddle gives the cell's centre.
    frame->x = BoardOriginX + column * CellSize;
    frame->y = BoardOriginY + row * CellSize;
}

}  // namespace rubello
