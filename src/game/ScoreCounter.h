// The running score: a total and the step of the current move's arithmetic progression.
#pragma once

namespace rubello {

// Each heart of a move is worth 10 points times its place in the move (10, 20, 30, ...).
class ScoreCounter {
public:
    // Total 0, step 1.
    void Reset() {
        total = 0;
        step = 1;
    }
    // Starts a new move's progression at 10 points.
    void RestartProgression() { step = 1; }
    // Adds the next term of the progression: 10 x step, then the step grows by one.
    void AddNextStep() {
        total += 10 * step;
        ++step;
    }
    void Add(int points) { total += points; }
    int Total() const { return total; }

private:
    int total = 0;
    int step = 1;
};

}  // namespace rubello
