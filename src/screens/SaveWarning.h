// The line at the foot of the main screen that says the player's game cannot be saved.
#pragma once

#include <cstdint>
#include <string>

namespace rubello {

class OClip;
class OEngine;

// Shows SaveProblems' warning ("Cannot save your game in FOLDER: REASON") in one line over the
// foot of the window while a save is failing, and takes it away once the saves work again. Its
// sprite belongs to `screen`, which must outlive it.
class SaveWarning {
public:
    static constexpr int X = 10;
    static constexpr int Y = 578;
    static constexpr int Width = 780;
    static constexpr int Height = 18;
    static constexpr int FontSize = 9;
    // Above every sprite of the screen.
    static constexpr double Depth = -2000000.0;

    explicit SaveWarning(OEngine& owner);
    ~SaveWarning();
    SaveWarning(const SaveWarning&) = delete;
    SaveWarning& operator=(const SaveWarning&) = delete;

    // Once a frame: follows the warning when it changed.
    void Update();
    // What the line says now; empty while hidden.
    const std::string& Text() const { return shown; }

private:
    void Remove();

    OEngine& screen;
    OClip* line = nullptr;
    std::string shown;
    uint64_t seenGeneration = 0;
    bool seenAny = false;
};

}  // namespace rubello
