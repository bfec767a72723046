// The keyboard cursor on the board: a cell the arrow keys move, shown as a thin frame.
#pragma once

namespace rubello {

class OClip;
class OEngine;

// The cursor and the pointer share the hover highlight: whichever was used last decides which
// group is hovered. The frame is a clip of `screen`, which must outlive the cursor; the cursor
// removes it when destroyed. Window thread only.
class BoardCursor {
public:
    static constexpr int FrameClip = 28;
    // Above the hearts (-100), below the burst pieces (-1000).
    static constexpr double FrameDepth = -150.0;
    // A new cursor stands on the top-left cell.
    static constexpr int StartColumn = 0;
    static constexpr int StartRow = 0;

    explicit BoardCursor(OEngine& screen);
    ~BoardCursor();
    BoardCursor(const BoardCursor&) = delete;
    BoardCursor& operator=(const BoardCursor&) = delete;

    // Moves the cursor by whole cells, stopping at the board's edges; the keys lead from now on.
    void Move(int columns, int rows);
    // Puts the cursor on the cell (clamped to the board); the keys lead from now on, so the
    // group there is hovered (the hint shows its group this way).
    void MoveTo(int column, int row);
    // The keys lead from now on, the cursor staying where it is.
    void TakeOver();
    // The point whose group is hovered: the middle of the cursor's cell while the keys lead,
    // the pointer otherwise. A pointer that moved since it was last seen takes the lead back.
    void HoverPoint(int& x, int& y);
    // The middle of the cursor's cell, in window client coordinates.
    void CellMiddle(int& x, int& y) const;
    // Shows the frame on the cursor's cell while the keys lead and `allowed` holds.
    void ShowFrame(bool allowed);

    bool KeysLead() const { return keysLead; }
    int Column() const { return column; }
    int Row() const { return row; }
    const OClip* Frame() const { return frame; }

private:
    // Remembers where the pointer is now, so that only a later movement counts as its use.
    void NoticePointer();
    void PlaceFrame();

    OEngine& screen;
    OClip* frame = nullptr;
    int column = StartColumn;
    int row = StartRow;
    bool keysLead = false;
    bool pointerSeen = false;
    int pointerX = 0;
    int pointerY = 0;
};

}  // namespace rubello
