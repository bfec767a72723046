// The score counter of a game: nine digit glyphs that fly in as the score grows.
#pragma once

#include <array>

#include "widgets/ABallStr.h"

namespace rubello {

class OEngine;

// Digit i shows the 10^i place. The digits are clips of `screen`, which must outlive the
// counter: the counter removes them when destroyed.
class ScoreBall {
public:
    static constexpr int ScoreX = 576;
    static constexpr int ScoreY = 435;
    static constexpr int DigitPitch = 22;
    static constexpr int Places = 9;

    explicit ScoreBall(OEngine& screen);
    ~ScoreBall();
    ScoreBall(const ScoreBall&) = delete;
    ScoreBall& operator=(const ScoreBall&) = delete;

    void Reset();
    void RestartProgression() { step = 1; }
    // Adds the next term of the group's progression: 10, 20, 30, ...
    void AddNextStep();
    void Add(int n);
    int Total() const { return total; }
    void ShowDigits();

    OEngine& screen;
    int total = 0;
    std::array<ABallStr*, Places> digits{};
    int step = 1;
};

}  // namespace rubello
