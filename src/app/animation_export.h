// A recorded game played again on the headless platform and written as an animated GIF.
#pragma once

#include <string>

namespace rubello {

struct AnimationOptions {
    // The game speed the replay runs at, 0 (slow) to 4 (fast).
    int speed = 4;
    int width = 400;
    int height = 300;
};

// What an export made.
struct AnimationReport {
    int moves = 0;           // moves of the recorded game
    int frames = 0;          // frames taken, one per FrameMs of game time
    int distinctFrames = 0;  // frames that differ from the one before
};

// Plays the game file `gameFile` as the replay plays it, on the headless platform in a folder
// of its own (the player's files are never touched), from its first board until its last move
// has been shown, taking a frame every 100 ms of game time (animations included), scaled to
// the chosen size, into `outPath`. False with one line in `error` and nothing written when
// the file is no game file or the animation cannot be written.
bool ExportAnimation(const std::string& gameFile, const std::string& outPath, const AnimationOptions& options,
                     AnimationReport& report, std::string& error);

}  // namespace rubello
