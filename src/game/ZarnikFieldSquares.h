// The square board: 17 x 17 cells of 32 pixels, neighbours the four orthogonal cells.
#pragma once

#include "game/ZarnikField.h"

namespace rubello {

class ZarnikFieldSquares : public ZarnikField {
public:
    using ZarnikField::ZarnikField;

    int MarkGroup(int column, int row, int colour) override;
    void CellOrigin(int index, int& x, int& y) const override;
    int Bottom() const override { return BoardOriginY + BoardRows * CellSize - 1; }
    int Left() const override { return BoardOriginX; }
    int Top() const override { return BoardOriginY; }
    int Right() const override { return BoardOriginX + BoardColumns * CellSize - 1; }
    void ShiftUp() override;
    void ShiftToCentre() override;
    // A tone for 1..5 colours in play (259, 230, 206, 115, 57), 0 otherwise.
    int RemainingColoursTone() const override;
    int CellAt(int x, int y) const override;

private:
    // Moves every cell of column `from` into column `to`, queueing a move per row (empty
    // cells included, so the view keeps its grid in step).
    void MoveColumn(int from, int to);
};

}  // namespace rubello
