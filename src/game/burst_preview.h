// What bursting the group under a point would give now, worked out without touching the board.
#pragma once

namespace rubello {

class ZarnikField;

struct BurstPreview {
    // Hearts in the group; 0 when there is no group that can burst there.
    int size = 0;
    // What the score would gain: the move's progression (10, 20, 30, ... per heart) and, when
    // the move leaves a colour in play without a heart, the doubling of the whole score.
    int points = 0;
};

// The group under (x, y) of `board`, scored against the current `score` as the game scores a
// move; nothing when the point is off the board or the group is smaller than `minimumGroup`.
BurstPreview PreviewBurst(const ZarnikField& board, int x, int y, int score, int minimumGroup);

}  // namespace rubello
