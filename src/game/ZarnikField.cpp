// The board model: the operations every board shape shares.
#include "game/ZarnikField.h"

#include <algorithm>

#include "game/SaveReplay.h"
#include "persistence/OConfig.h"

namespace rubello {

// A view exists only when a factory is given. Without one the board is headless, and each step
// reports to the owner at once instead of after an animation.
ZarnikField::ZarnikField(ZarnikFieldOwner& owner, const ViewFactory& makeView) : owner(owner) {
    if (makeView) view = makeView(*this);
}

// The qualified call runs this class's Clear, so the view is cleared before the cells are dropped.
ZarnikField::~ZarnikField() { ZarnikField::Clear(); }

// The hover is reset so the next HighlightAt works out its group again. A restoring board stays
// empty for LoadCells or PlaceCells to fill. The result is always true.
bool ZarnikField::NewBoard(bool restoring) {
    cells.assign(BoardCells, EmptyCell);
    if (view) view->Build(restoring);
    hoverX = hoverY = hoverCell = NoHover;
    if (!restoring) FillRandom();
    return true;
}

void ZarnikField::Clear() {
    if (view) view->Clear();
    cells.clear();
}

// The comparisons are strict, so a point exactly on the board's border counts as outside it.
bool ZarnikField::Contains(int x, int y) const {
    return Left() < x && x < Right() && Top() < y && y < Bottom();
}

void ZarnikField::Tick(int) {
    if (view) view->Tick();
}

// One colour is drawn per cell from the owner's recorded source, among the first ColoursLeft
// entries of Colours. All draws finish before the appear animation starts; a headless board
// reports ready at once.
void ZarnikField::FillRandom() {
    const auto& colours = owner.Colours();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        int k = owner.RandomBelow(owner.ColoursLeft());
        // A draw outside the colour list cannot come from a sound source; it counts as the
        // first colour rather than reading past the list.
        if (k < 0 || k >= ColourSlots) k = 0;
        cells[i] = colours[k];
        if (view) view->QueueAppear(i);
    }
    if (view) {
        view->StartAppear();
    } else {
        NotifyBoardReady();
    }
}

// The click's second StartBurst (BurstAt gave the first), kept on purpose: it shuffles the
// bands' order once more.
void ZarnikField::BurstQueued() {
    if (view) view->StartBurst();
}

// Out-of-range indices read as empty, so callers may pass indices that fall off the board.
int ZarnikField::CellValue(int index) const {
    if (index < 0 || index >= static_cast<int>(cells.size())) return EmptyCell;
    return cells[index];
}

// Marked cells hold their colour plus MarkOffset. This strips the mark and returns the marked
// indices in ascending order. It must follow each MarkGroup, or the marked values would match no
// colour.
std::vector<int> ZarnikField::TakeMarks() {
    std::vector<int> marked;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] >= MarkOffset) {
            cells[i] -= MarkOffset;
            marked.push_back(i);
        }
    }
    return marked;
}

// Empty cells give 0 without marking anything. Otherwise the cell's group is marked, counted and
// unmarked again, so the board is left unchanged.
int ZarnikField::GroupSize(int index) {
    if (CellValue(index) == EmptyCell) return 0;
    MarkGroup(index % BoardColumns, index / BoardColumns, -1);
    return static_cast<int>(TakeMarks().size());
}

int ZarnikField::GroupSizeAt(int x, int y) { return Contains(x, y) ? GroupSize(CellAt(x, y)) : 0; }

// The state becomes bursting before anything else. A click on an empty cell returns to
// awaitingClick. A click off the board removes nothing but still runs the burst step, so
// AfterBurst follows either way. Each marked cell is either emptied, when the owner accepts the
// group size, or unmarked. When headless, HeartBurst runs once per removed cell before AfterBurst.
// The result is the number of cells removed.
int ZarnikField::BurstAt(int x, int y) {
    owner.SetState(GameState::bursting);
    int removed = 0;
    if (Contains(x, y)) {
        int index = CellAt(x, y);
        if (CellValue(index) == EmptyCell) {
            owner.SetState(GameState::awaitingClick);
        } else {
            int groupSize = MarkGroup(index % BoardColumns, index / BoardColumns, -1);
            if (view) view->QueueBurst(-1);
            for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
                if (cells[i] >= MarkOffset) {
                    if (owner.AcceptsBurst(groupSize)) {
                        cells[i] = EmptyCell;
                        if (view) view->QueueBurst(i);
                        ++removed;
                    } else {
                        cells[i] -= MarkOffset;
                    }
                }
                // Separators cut the queue into bands that burst one after another.
                if (i % BoardColumns == 0 && view) view->QueueBurst(-1);
            }
            if (view) view->QueueBurst(-1);
        }
    }
    if (view) {
        view->StartBurst();
    } else {
        for (int i = 0; i < removed; ++i) NotifyHeartBurst();
        NotifyBurstDone();
    }
    return removed;
}

// The ids come back in the order they first appear in the cells; occupied counts the non-empty
// cells. The result is the number of distinct colours.
int ZarnikField::DistinctColours(std::vector<int>& ids, int& occupied) const {
    ids.clear();
    occupied = 0;
    for (int value : cells) {
        if (value == EmptyCell) continue;
        ++occupied;
        if (std::find(ids.begin(), ids.end(), value) == ids.end()) ids.push_back(value);
    }
    return static_cast<int>(ids.size());
}

// An empty first row counts as an empty board, which also sets ColoursLeft to 0. Otherwise the
// game goes on as soon as any cell belongs to a group of at least two.
bool ZarnikField::IsGameOver() {
    bool empty = true;
    for (int column = 0; column < BoardColumns; ++column) {
        if (CellValue(column) != EmptyCell) empty = false;
    }
    if (empty) {
        owner.SetColoursLeft(0);
        return true;
    }
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] != EmptyCell && GroupSize(i) >= 2) return false;
    }
    return true;
}

// Only indices on the board reach the view; the list is emptied either way.
void ZarnikField::UnhighlightAll() {
    for (int index : highlightedCells) {
        if (view && index >= 0 && index < BoardCells) view->Unhighlight(index);
    }
    highlightedCells.clear();
}

// Leaving the board clears the hover cell and every highlight. The same pixel, or another pixel in
// the same cell, changes nothing. The group is always recorded for the next UnhighlightAll, but it
// is only shown when enough is true.
void ZarnikField::HighlightAt(int x, int y, bool enough) {
    if (!Contains(x, y)) {
        hoverCell = NoHover;
        UnhighlightAll();
        return;
    }
    if (x == hoverX && y == hoverY) return;
    hoverX = x;
    hoverY = y;
    int cell = CellAt(x, y);
    if (cell < 0 || cell >= BoardCells || cell == hoverCell) return;
    hoverCell = cell;
    UnhighlightAll();
    MarkGroup(cell % BoardColumns, cell / BoardColumns, -1);
    for (int index : TakeMarks()) {
        highlightedCells.push_back(index);
        if (enough && view) view->Highlight(index);
    }
}

// Each cell is stored as the index of its colour in Colours rather than as the colour id. Empty
// cells, and values not in the list, are stored as EmptyCell.
void ZarnikField::SaveCells(OConfig& config) const {
    const auto& colours = owner.Colours();
    std::vector<int> stored;
    stored.reserve(cells.size());
    for (int value : cells) {
        // A colour id stands twice in the list once a colour has been cleared; its first
        // position is the one among the colours in play.
        auto slot = std::find(colours.begin(), colours.end(), value);
        stored.push_back(value == EmptyCell || slot == colours.end()
                             ? EmptyCell
                             : static_cast<int>(slot - colours.begin()));
    }
    config.SetIntArray(owner.SavePrefix() + ".Field", stored);
}

// With nothing saved, a new game is dealt instead. Only slots below both ColourCount and
// ColourSlots are accepted, and at most as many entries as the board holds are read.
void ZarnikField::LoadCells(const OConfig& config) {
    std::vector<int> stored = config.GetIntArray(owner.SavePrefix() + ".Field");
    if (stored.empty()) {
        owner.NewGame(false);
        return;
    }
    const auto& colours = owner.Colours();
    size_t count = std::min(stored.size(), cells.size());
    for (size_t p = 0; p < count; ++p) {
        int slot = stored[p];
        if (slot == EmptyCell) {
            cells[p] = EmptyCell;
        } else if (slot >= 0 && slot < std::min(owner.ColourCount(), ColourSlots)) {
            cells[p] = colours[slot];
            if (view) view->PlaceRestored(static_cast<int>(p), slot);
        } else {
            // A damaged list: keep what was read so far, leave the rest empty.
            return;
        }
    }
}

// Unlike LoadCells, this takes raw colour ids. The view is given the first matching slot. A value
// not in Colours is still written to the cell but is not shown.
void ZarnikField::PlaceCells(const std::vector<int>& values) {
    const auto& colours = owner.Colours();
    const size_t count = std::min(values.size(), cells.size());
    for (size_t p = 0; p < count; ++p) {
        cells[p] = values[p];
        auto slot = std::find(colours.begin(), colours.end(), values[p]);
        if (view && values[p] != EmptyCell && slot != colours.end())
            view->PlaceRestored(static_cast<int>(p), static_cast<int>(slot - colours.begin()));
    }
}

// The state becomes awaitingClick before the save so that it is saved with the board. Saving and
// flushing come before AfterBoardReady, which may end the game at once.
void ZarnikField::NotifyBoardReady() {
    owner.SetState(GameState::awaitingClick);
    owner.SaveState();
    owner.Store().Flush();
    owner.AfterBoardReady();
}

void ZarnikField::NotifyHeartBurst() { owner.HeartBurst(); }

void ZarnikField::NotifyBurstDone() { owner.AfterBurst(); }

// The cells have moved, so the hover is reset and the next HighlightAt looks up its group again.
void ZarnikField::NotifyShiftDone() {
    hoverX = hoverY = hoverCell = NoHover;
    owner.StartCentreShift();
}

void ZarnikField::NotifyRestored(bool aborted) { owner.BoardRestored(aborted); }

}  // namespace rubello
