// The points a burst would give, counted from the board's cells without marking them.
#include "game/burst_preview.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/ZarnikField.h"

namespace rubello {

namespace {

// The cells of the same-coloured orthogonal group holding `start`, in no particular order.
std::vector<int> GroupOf(const std::vector<int>& cells, int start) {
    const int colour = cells[start];
    std::vector<bool> seen(cells.size(), false);
    std::vector<int> group{start};
    seen[start] = true;
    for (size_t next = 0; next < group.size(); ++next) {
        const int cell = group[next];
        const int column = cell % BoardColumns;
        const int neighbours[4] = {column + 1 < BoardColumns ? cell + 1 : -1, column > 0 ? cell - 1 : -1,
                                   cell + BoardColumns, cell - BoardColumns};
        for (int n : neighbours) {
            if (n < 0 || n >= static_cast<int>(cells.size()) || seen[n] || cells[n] != colour) continue;
            seen[n] = true;
            group.push_back(n);
        }
    }
    return group;
}

// Whether some colour in play has no heart left once `group` is gone: the game then doubles
// the whole score after the move's own points.
bool LeavesAColour(const ZarnikField& board, const std::vector<int>& group) {
    std::vector<int> left = board.Cells();
    for (int cell : group) left[cell] = EmptyCell;
    const ZarnikFieldOwner& owner = board.Owner();
    const int inPlay = std::clamp(owner.ColoursLeft(), 0, ColourSlots);
    for (int k = 0; k < inPlay; ++k)
        if (std::find(left.begin(), left.end(), owner.Colours()[k]) == left.end()) return true;
    return false;
}

}  // namespace

BurstPreview PreviewBurst(const ZarnikField& board, int x, int y, int score, int minimumGroup) {
    const std::vector<int>& cells = board.Cells();
    if (!board.Contains(x, y)) return {};
    const int index = board.CellAt(x, y);
    if (index < 0 || index >= static_cast<int>(cells.size()) || cells[index] == EmptyCell) return {};
    const std::vector<int> group = GroupOf(cells, index);
    const long long n = static_cast<long long>(group.size());
    if (n < minimumGroup) return {};
    // Each move's progression starts again at 10 points: 10 + 20 + ... + 10 n.
    long long gain = 5 * n * (n + 1);
    if (LeavesAColour(board, group)) gain = 2 * (score + gain) - score;
    return {static_cast<int>(n), static_cast<int>(std::min<long long>(gain, INT_MAX))};
}

}  // namespace rubello
