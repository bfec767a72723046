// The screen the player plays on: the board on the left, the button panel on the right, the
// running game, the demo and the replay, and the high score table.
#pragma once

#include <memory>

#include "engine/OKillWindowButton.h"
#include "persistence/TScoresTable.h"

namespace rubello {

class OClipButton;
class Zarnik;

// One instance, `mainScreen`, created at start-up and opened by the intro screen. From its
// first StartGame on it always owns exactly one game (a normal game, the demo or a replay) and
// replaces it for every new game.
class AMainWindow : public OKillWindowButton {
public:
    explicit AMainWindow(OWindow* window);
    ~AMainWindow() override;

    // Builds the sprites and buttons of the layout; start-up runs it once.
    void Init();

    // Replaces the game: resumes the saved game when automatic saving allows it (or when the
    // player leaves a demo for the second time), else deals a new board.
    void StartGame(bool freshGame, bool fromDemo);
    // Leaves demo or replay mode, restoring the level the player had chosen.
    void EndDemo();
    // Puts labels and buttons in place; in a window, centres and rounds the window.
    void UpdateLayout();
    void ToggleFullScreen();

    void Tick(int elapsed) override;
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void OnControlClicked(OClipControl* control) override;
    void OnClipPathDone(OClip* clip, const PointSpeed& reached) override;
    void Open(OEngine** slot) override;
    void Close(int result) override;
    void OnButton(OClip* button) override;

    TScoresTable scores;
    std::unique_ptr<Zarnik> game;
    bool replayMode = false;
};

// True while the demo or a replay runs; see game/game_flags.h for `demoRunning` itself.
// The level chosen by the player, kept while a demo or replay runs at its own level.
extern int savedLevel;
// The player has already left a demo in this run.
extern bool demoLeftBefore;

}  // namespace rubello
