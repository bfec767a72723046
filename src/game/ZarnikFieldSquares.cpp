// The square board: group search, hit testing and the two collapse phases.
#include "game/ZarnikFieldSquares.h"

namespace rubello {

int ZarnikFieldSquares::MarkGroup(int column, int row, int colour) {
    if (colour == -1) {
        colour = CellValue(column + row * BoardColumns);
        markCount = 0;
    }
    if (column < 0 || column >= BoardColumns || row < 0 || row >= BoardRows) return markCount;
    int index = column + row * BoardColumns;
    int value = CellValue(index);
    if (value == EmptyCell || value >= MarkOffset || value != colour) return markCount;
    cells[index] += MarkOffset;
    ++markCount;
    MarkGroup(column + 1, row, colour);
    MarkGroup(column - 1, row, colour);
    MarkGroup(column, row + 1, colour);
    MarkGroup(column, row - 1, colour);
    return markCount;
}

void ZarnikFieldSquares::CellOrigin(int index, int& x, int& y) const {
    x = (index % BoardColumns) * CellSize + BoardOriginX;
    y = (index / BoardColumns) * CellSize + BoardOriginY;
}

int ZarnikFieldSquares::CellAt(int x, int y) const {
    return (x - BoardOriginX) / CellSize + ((y - BoardOriginY) / CellSize) * BoardColumns;
}

void ZarnikFieldSquares::ShiftUp() {
    // Each scan makes at most one single-row move, the lowest-indexed one, and starts over, so
    // the view receives the moves in the order it should play them.
    bool moved = cells.size() == BoardCells;
    while (moved) {
        moved = false;
        for (int from = BoardColumns; from < BoardCells; ++from) {
            int up = from - BoardColumns;
            if (cells[up] != EmptyCell) continue;
            cells[up] = cells[from];
            cells[from] = EmptyCell;
            if (cells[up] == EmptyCell) continue;
            if (view) view->QueueMove(from, up);
            moved = true;
            break;
        }
    }
    if (!view) NotifyShiftDone();
}

void ZarnikFieldSquares::MoveColumn(int from, int to) {
    for (int row = 0; row < BoardRows; ++row) {
        int source = from + row * BoardColumns;
        int target = to + row * BoardColumns;
        cells[target] = cells[source];
        cells[source] = EmptyCell;
        if (view) view->QueueMove(source, target);
    }
}

void ZarnikFieldSquares::ShiftToCentre() {
    // After ShiftUp a column is empty exactly when its top cell is, so row 0 tells all.
    bool moved = false;
    if (cells.size() == BoardCells) {
        for (int c = CentreColumn; c < BoardColumns - 1; ++c) {
            if (cells[c] != EmptyCell || cells[c + 1] == EmptyCell) continue;
            MoveColumn(c + 1, c);
            moved = true;
        }
        for (int c = CentreColumn; c >= 1; --c) {
            if (cells[c] == EmptyCell && cells[c - 1] != EmptyCell) {
                MoveColumn(c - 1, c);
                moved = true;
            }
        }
    }
    if (!moved) {
        owner.AfterCollapse();
    } else if (!view) {
        // The view reports the end of a pass once it has played; headless the pass is over
        // now, and the owner's StartCentreShift runs the next one.
        NotifyShiftDone();
    }
}

int ZarnikFieldSquares::RemainingColoursTone() const {
    switch (owner.ColoursLeft()) {
        case 1:
            return 259;
        case 2:
            return 230;
        case 3:
            return 206;
        case 4:
            return 115;
        case 5:
            return 57;
        default:
            return 0;
    }
}

}  // namespace rubello
