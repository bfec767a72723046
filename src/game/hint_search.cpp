// The hint's lookahead search over copies of the board.
#include "game/hint_search.h"

#include <algorithm>
#include <array>
#include <limits>

#include "game/board_geometry.h"

namespace rubello {

namespace {

// The empty-cell marker, the same -1 that HintPosition uses: Groups skips it, and Collapse packs
// the other cells over it.
constexpr int Empty = -1;
// Integer division gives the middle column for an odd column count and the right one of the two
// middle columns for an even count: 9 columns give 4, and 10 give 5.
constexpr int CentreColumn = BoardColumns / 2;

// One group as Groups finds it. `cell` is its lowest-index cell, because the scan meets that cell
// first, and it is the cell handed back as the hint and passed to PlayHintMove.
struct Group {
    int cell = 0;
    int size = 0;
    int colour = 0;
};

// The index of the cell at (column, row), rows of BoardColumns cells from the top.
size_t Index(int column, int row) { return static_cast<size_t>(column) + static_cast<size_t>(row) * BoardColumns; }

int At(const std::vector<int>& cells, int column, int row) { return cells[Index(column, row)]; }

using Seen = std::array<bool, BoardCells>;

// Marks the group at `start` in `seen`; its cells go to `group` (when given), its size is
// returned.
int FloodGroup(const std::vector<int>& cells, int start, Seen& seen, std::vector<int>* group = nullptr) {
    const int colour = cells[static_cast<size_t>(start)];
    // BoardCells entries are enough, because a cell is marked seen before it is pushed, so no cell
    // is pushed twice.
    std::array<int, BoardCells> stack;
    size_t top = 0;
    stack[top++] = start;
    seen[static_cast<size_t>(start)] = true;
    int size = 0;
    while (top > 0) {
        const int cell = stack[--top];
        ++size;
        if (group) group->push_back(cell);
        // Neighbours are the four orthogonal cells. The column tests stop a left or right step
        // from wrapping onto the next row.
        const int column = cell % BoardColumns;
        const auto visit = [&](int next) {
            if (seen[static_cast<size_t>(next)] || cells[static_cast<size_t>(next)] != colour) return;
            seen[static_cast<size_t>(next)] = true;
            stack[top++] = next;
        };
        if (column + 1 < BoardColumns) visit(cell + 1);
        if (column > 0) visit(cell - 1);
        if (cell + BoardColumns < BoardCells) visit(cell + BoardColumns);
        if (cell >= BoardColumns) visit(cell - BoardColumns);
    }
    return size;
}

std::vector<Group> Groups(const std::vector<int>& cells, int minimumGroup) {
    std::vector<Group> groups;
    Seen seen{};
    // Scanning in cell order makes each group's first cell its lowest index.
    for (int cell = 0; cell < BoardCells; ++cell) {
        if (seen[static_cast<size_t>(cell)] || cells[static_cast<size_t>(cell)] == Empty) continue;
        const int size = FloodGroup(cells, cell, seen);
        // Groups smaller than `minimumGroup` are still flooded, so their cells are marked seen and
        // not scanned again, but they are not offered as moves.
        if (size >= minimumGroup) groups.push_back({cell, size, cells[static_cast<size_t>(cell)]});
    }
    return groups;
}

// Copies column `from` onto column `to` and empties `from`. `to` must be empty, which Collapse
// ensures by moving only into a packed column whose row 0 is empty.
void MoveColumn(std::vector<int>& cells, int from, int to) {
    for (int row = 0; row < BoardRows; ++row) {
        cells[Index(to, row)] = At(cells, from, row);
        cells[Index(from, row)] = Empty;
    }
}

// Every column packed against the top in its order, then the centre passes of the board: the
// right half moves toward the middle column first, then the left half, until a pass moves
// nothing.
void Collapse(std::vector<int>& cells) {
    // Packing moves each column's hearts up, in order, to rows 0, 1, and so on: a column holding
    // Empty, 3, Empty, 2 becomes 3, 2, Empty, Empty.
    for (int column = 0; column < BoardColumns; ++column) {
        int to = 0;
        for (int row = 0; row < BoardRows; ++row) {
            const int value = At(cells, column, row);
            if (value == Empty) continue;
            cells[Index(column, row)] = Empty;
            cells[Index(column, to)] = value;
            ++to;
        }
    }
    // After packing, a column is empty exactly when its row 0 is empty, so the passes test only
    // row 0.
    for (bool moved = true; moved;) {
        moved = false;
        // Right half: sweeping left to right, each empty column pulls in its right neighbour, so
        // one pass shifts everything past a gap one step toward the centre.
        for (int c = CentreColumn; c < BoardColumns - 1; ++c) {
            if (At(cells, c, 0) != Empty || At(cells, c + 1, 0) == Empty) continue;
            MoveColumn(cells, c + 1, c);
            moved = true;
        }
        // The centre column can also be filled from the left. The right pass runs first, so it
        // wins when both neighbours hold hearts.
        for (int c = CentreColumn; c >= 1; --c) {
            if (At(cells, c, 0) != Empty || At(cells, c - 1, 0) == Empty) continue;
            MoveColumn(cells, c - 1, c);
            moved = true;
        }
    }
}

// Counts distinct colour ids from 0 to 63; Empty and ids outside that range are not counted.
int ColoursPresent(const std::vector<int>& cells) {
    std::array<bool, 64> present{};
    int count = 0;
    for (int value : cells) {
        if (value < 0 || value >= static_cast<int>(present.size()) || present[static_cast<size_t>(value)]) continue;
        present[static_cast<size_t>(value)] = true;
        ++count;
    }
    return count;
}

// The moves worth following deeper: the largest groups and each colour's largest.
std::vector<Group> Promising(std::vector<Group> groups, int breadth) {
    // stable_sort keeps groups of equal size in cell order.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.size > b.size; });
    std::vector<Group> chosen;
    std::vector<int> coloursTaken;
    for (const Group& g : groups) {
        const bool colourNew = std::find(coloursTaken.begin(), coloursTaken.end(), g.colour) == coloursTaken.end();
        // The first `breadth` groups by size are always kept; after that, a group is kept only as
        // the largest of a colour not yet seen. With breadth 2 and sizes 9 red, 7 red, 5 blue, 4
        // blue, the groups 9, 7 and 5 are kept.
        if (static_cast<int>(chosen.size()) < breadth || colourNew) chosen.push_back(g);
        if (colourNew) coloursTaken.push_back(g.colour);
    }
    return chosen;
}

// The burst is worth 10 + 20 + ... + 10n: 4 hearts give 10*4*5/2 = 100.
int64_t Points(int64_t hearts) { return 10 * hearts * (hearts + 1) / 2; }

// The best score one more move gives, without playing it out: the move's points, doubled when
// it takes a colour's last hearts.
int64_t BestLastMove(const HintPosition& position, int minimumGroup) {
    // `hearts` counts each colour's cells, so a group the size of its colour's count is seen to
    // empty that colour.
    std::array<int, 64> hearts{};
    int present = 0;
    for (int value : position.cells) {
        if (value < 0 || value >= static_cast<int>(hearts.size())) continue;
        if (hearts[static_cast<size_t>(value)]++ == 0) ++present;
    }
    int64_t best = position.score;
    for (const Group& g : Groups(position.cells, minimumGroup)) {
        int64_t score = position.score + Points(g.size);
        // With score 300, coloursLeft 4 and all 4 colours present, bursting the last 3 reds gives
        // (300 + 60) * 2 = 720.
        const int presentAfter = present - (hearts[static_cast<size_t>(g.colour)] == g.size ? 1 : 0);
        if (presentAfter < position.coloursLeft) score *= 2;
        best = std::max(best, score);
    }
    return best;
}

int64_t BestScore(const HintPosition& position, int minimumGroup, int depth, int breadth) {
    // At depth 1 the last move is scored without copying or collapsing the board.
    if (depth <= 0) return position.score;
    if (depth == 1) return BestLastMove(position, minimumGroup);
    int64_t best = position.score;
    // Below the root, only the Promising groups are followed; FindHint alone tries every group.
    for (const Group& g : Promising(Groups(position.cells, minimumGroup), breadth))
        best = std::max(best, BestScore(PlayHintMove(position, g.cell), minimumGroup, depth - 1, breadth));
    return best;
}

}  // namespace

HintPosition PlayHintMove(const HintPosition& position, int cell) {
    // Works on a copy, so the search can try each move from the same unchanged position.
    HintPosition next = position;
    Seen seen{};
    std::vector<int> group;
    FloodGroup(next.cells, cell, seen, &group);
    for (int c : group) next.cells[static_cast<size_t>(c)] = Empty;
    // Points are added before any doubling, so the burst's own points are doubled as well.
    next.score += Points(static_cast<int64_t>(group.size()));
    const int present = ColoursPresent(next.cells);
    // A group holds one colour, so `present` falls by at most one per burst; lowering coloursLeft
    // makes each emptied colour double the score once.
    if (present < next.coloursLeft) {
        next.coloursLeft = present;
        next.score *= 2;
    }
    Collapse(next.cells);
    return next;
}

int FindHint(const HintPosition& position, int minimumGroup, HintLimits limits) {
    // A board of the wrong size gets no hint instead of being read past its end.
    if (position.cells.size() != static_cast<size_t>(BoardCells)) return -1;
    int bestCell = -1, bestSize = 0;
    // Starts below any reachable score, so the first group is always taken when one exists.
    int64_t bestScore = std::numeric_limits<int64_t>::min();
    for (const Group& g : Groups(position.cells, minimumGroup)) {
        // With depth 1, BestScore receives 0 and returns the score just after this move.
        const int64_t score = BestScore(PlayHintMove(position, g.cell), minimumGroup, limits.depth - 1, limits.breadth);
        // When scores are equal, the larger group wins; when sizes are equal too, the group found
        // first, the lower cell, stays.
        if (score > bestScore || (score == bestScore && g.size > bestSize)) {
            bestScore = score;
            bestCell = g.cell;
            bestSize = g.size;
        }
    }
    return bestCell;
}

}  // namespace rubello
