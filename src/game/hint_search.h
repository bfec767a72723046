// The hint: which group to burst next for the best score a few moves ahead.
#pragma once

#include <cstdint>
#include <vector>

namespace rubello {

// A position as the search sees it: the cells (colour id, -1 empty, in cell order), how many
// colours are in play and the score so far.
struct HintPosition {
    std::vector<int> cells;
    int coloursLeft = 0;
    int64_t score = 0;
};

// How far the search looks: every move now, then at each later move the `breadth` most
// promising ones (the largest groups, and each colour's largest), `depth` moves in all.
struct HintLimits {
    int depth = 3;
    int breadth = 6;
};

// A cell of the group whose burst leads to the highest score within the limits, or -1 when no
// group of `minimumGroup` hearts or more is left. Ties go to the larger group, then to the
// lower cell. Plays by the game's rules: a burst scores 10, 20, 30, ... per heart, a move that
// leaves a colour in play without a heart doubles the whole score, and the hearts close up and
// toward the middle column as the board does.
int FindHint(const HintPosition& position, int minimumGroup, HintLimits limits = {});

// The position after bursting the group at `cell` (which must hold one), by the same rules.
HintPosition PlayHintMove(const HintPosition& position, int cell);

}  // namespace rubello
