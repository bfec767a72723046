// The scene's grid of clips by area.
#include "engine/ClipGrid.h"

#include <algorithm>

namespace rubello {

void ClipGrid::Reset(int width, int height, size_t count) {
    // Ceiling division: an 800-pixel width gives 13 columns (12.5 rounded up); a zero size still
    // gives one cell, so the clamp ranges stay valid.
    columns = std::max((width + CellSize - 1) / CellSize, 1);
    rows = std::max((height + CellSize - 1) / CellSize, 1);
    cells.resize(static_cast<size_t>(columns) * static_cast<size_t>(rows));
    // Clearing instead of rebuilding keeps each cell's capacity for the next pass.
    for (auto& cell : cells) cell.clear();
    // One mark per clip, so every index given to Add must be below `count`.
    seenBy.assign(count, 0);
    query = 0;
}

// Coordinates beyond the scene, negative ones included, clamp into the edge cells.
int ClipGrid::Column(int x) const { return std::clamp(x / CellSize, 0, columns - 1); }

int ClipGrid::Row(int y) const { return std::clamp(y / CellSize, 0, rows - 1); }

void ClipGrid::Add(uint32_t index, const Rect& area) {
    if (area.IsEmpty()) return;
    // Right and bottom are exclusive: an area from 0 to 64 touches only column 0.
    const int right = Column(area.right - 1), bottom = Row(area.bottom - 1);
    for (int row = Row(area.top); row <= bottom; ++row)
        for (int column = Column(area.left); column <= right; ++column)
            cells[static_cast<size_t>(row) * columns + column].push_back(index);
}

const std::vector<uint32_t>& ClipGrid::Under(const Rect& area) {
    found.clear();
    if (area.IsEmpty()) return found;
    // A fresh query number outdates every earlier mark without clearing seenBy.
    ++query;
    const int right = Column(area.right - 1), bottom = Row(area.bottom - 1);
    for (int row = Row(area.top); row <= bottom; ++row) {
        for (int column = Column(area.left); column <= right; ++column) {
            for (uint32_t index : cells[static_cast<size_t>(row) * columns + column]) {
                if (seenBy[index] == query) continue;
                seenBy[index] = query;
                found.push_back(index);
            }
        }
    }
    // Cells yield clips in cell order, so sorting restores drawing order.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace rubello
