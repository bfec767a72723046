// The board of the puzzle: cells, group search, bursting, collapse and the board's saved form.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/ZarnikFieldOwner.h"
#include "game/board_geometry.h"
#include "game/ZarnikFieldView.h"

namespace rubello {

class OConfig;

inline constexpr int CentreColumn = BoardColumns / 2;
inline constexpr int EmptyCell = -1;
// Added to a cell's value while a group search has taken it; 10 or more means "marked".
inline constexpr int MarkOffset = 10;
// Value of hoverX, hoverY and hoverCell when nothing is hovered.
inline constexpr int NoHover = -1000;

// The board model. It owns no timing, score or persistence policy: the owner decides when each
// step happens and receives the notifications; the view animates what the board reports. With
// no view every step completes at once, inside the call that started it.
class ZarnikField {
public:
    // Creates the board's view; an empty factory makes a headless board. It runs inside the
    // board's constructor: the view may keep the reference but must not call the board yet.
    using ViewFactory = std::function<std::unique_ptr<ZarnikFieldView>(ZarnikField&)>;

    ZarnikField(ZarnikFieldOwner& owner, const ViewFactory& makeView);
    virtual ~ZarnikField();
    ZarnikField(const ZarnikField&) = delete;
    ZarnikField& operator=(const ZarnikField&) = delete;

    // Empties every cell, rebuilds the view's grid and, unless restoring, fills the board with
    // fresh random colours. Always true.
    virtual bool NewBoard(bool restoring);
    // Clears the view, then drops all cells (the board holds none until the next NewBoard).
    virtual void Clear();
    // Strictly inside the hit-test bounds on all four sides.
    virtual bool Contains(int x, int y) const;
    virtual void Tick(int elapsed);
    // Draws one colour per cell, in cell order, through the owner's RandomBelow.
    virtual void FillRandom();
    // Depth-first flood fill from (column, row) over same-coloured orthogonal neighbours; marks
    // each cell it takes with MarkOffset. `colour` -1 starts a new search (colour taken from the
    // cell, counter reset). Returns the number of cells marked since the search started. The
    // caller removes the marks.
    virtual int MarkGroup(int column, int row, int colour) = 0;
    // Top-left pixel of a cell.
    virtual void CellOrigin(int index, int& x, int& y) const = 0;
    virtual void BurstQueued();
    virtual int Bottom() const = 0;
    virtual int Left() const = 0;
    virtual int Top() const = 0;
    virtual int Right() const = 0;
    // Moves hearts up inside their columns, one row at a time.
    virtual void ShiftUp() = 0;
    // One pass moving whole columns one position toward the centre column. A pass that moves
    // nothing ends the collapse (owner's AfterCollapse); after one that moves, the end of the
    // pass is reported through NotifyShiftDone (by the view, or at once when headless).
    virtual void ShiftToCentre() = 0;
    // A tone for the number of colours left; kept on purpose, nothing calls it.
    virtual int RemainingColoursTone() const = 0;
    // Cell index under a pixel; only meaningful where Contains holds.
    virtual int CellAt(int x, int y) const = 0;

    // Size of the same-coloured group containing `index`; 0 outside the board or on an empty
    // cell. Leaves no marks.
    int GroupSize(int index);
    int GroupSizeAt(int x, int y);
    // Removes the group under (x, y), queueing its cells band by band; returns hearts removed.
    int BurstAt(int x, int y);
    // Replaces `ids` by the colour ids present in cell order and `occupied` by the number of
    // hearts; returns the number of distinct ids.
    int DistinctColours(std::vector<int>& ids, int& occupied) const;
    // True when the board is empty (then the owner has no colours left) or no group of two is
    // left.
    bool IsGameOver();
    // Highlights the group under the pointer; `enough` tells whether it is large enough to burst.
    void HighlightAt(int x, int y, bool enough);
    // The board's part of the saved game: one entry per cell, -1 or the colour's position in
    // the owner's colour list, under the owner's prefix followed by ".Field".
    void SaveCells(OConfig& config) const;
    // Restores the board written by SaveCells; an empty or missing list starts a new game
    // through the owner instead. Called right after NewBoard(true).
    void LoadCells(const OConfig& config);
    // Sets every cell to `values` (colour ids, -1 empty) and places each heart on the view by
    // its colour's position in the owner's list, as a restored board. Called right after
    // NewBoard(true).
    void PlaceCells(const std::vector<int>& values);

    // End-of-animation reports, called by the view, or by the board itself when headless.
    void NotifyBoardReady();
    // One queued heart has burst (its points count now); the view reports each one.
    void NotifyHeartBurst();
    void NotifyBurstDone();
    void NotifyShiftDone();
    void NotifyRestored(bool aborted);

    ZarnikFieldOwner& Owner() const { return owner; }
    // The cell values: empty before the first NewBoard and after Clear, otherwise BoardCells.
    const std::vector<int>& Cells() const { return cells; }
    bool HasView() const { return view != nullptr; }
    ZarnikFieldView* View() const { return view.get(); }

protected:
    // Value of a cell, EmptyCell for an index the board does not hold.
    int CellValue(int index) const;
    // Removes every mark and returns the cells that carried one, in index order.
    std::vector<int> TakeMarks();
    void UnhighlightAll();

    ZarnikFieldOwner& owner;
    std::vector<int> cells;
    std::unique_ptr<ZarnikFieldView> view;
    int hoverX = NoHover;
    int hoverY = NoHover;
    int hoverCell = NoHover;
    // Running count of the group search in progress.
    int markCount = 0;

    // The cells currently shown highlighted (including those of a group too small to light,
    // so that they are cleared later). One list for all boards: one board exists at a time.
    static inline std::vector<int> highlightedCells;
};

}  // namespace rubello
