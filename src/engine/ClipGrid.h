// Finds the clips under a rectangle of a scene without testing every clip against it.
#pragma once

#include <cstdint>
#include <vector>

#include "common/Rect.h"

namespace rubello {

// A grid of square cells over the scene; each cell lists the clips whose area touches it.
// Areas beyond the scene's edge count in the edge cells, so nothing is ever left out: a
// query returns every clip whose area overlaps the rectangle, and possibly a few more (the
// caller tests each exactly). Rebuilt for each drawing pass; the memory is kept between.
class ClipGrid {
public:
    static constexpr int CellSize = 64;

    // Starts over for a scene of width x height with `count` clips.
    void Reset(int width, int height, size_t count);
    // Lists clip `index` (indices grow in drawing order) under every cell its area touches;
    // an empty area is not listed.
    void Add(uint32_t index, const Rect& area);
    // The clips listed under the cells `area` touches, each once, in drawing order.
    const std::vector<uint32_t>& Under(const Rect& area);

private:
    int Column(int x) const;
    int Row(int y) const;

    int columns = 0;
    int rows = 0;
    std::vector<std::vector<uint32_t>> cells;
    // The query that last returned each clip, so that one query returns it once.
    std::vector<uint32_t> seenBy;
    uint32_t query = 0;
    std::vector<uint32_t> found;
};

}  // namespace rubello
