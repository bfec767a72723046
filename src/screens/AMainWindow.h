// The screen the player plays on: the board on the left, the button panel on the right, the
// running game, the demo and the replay, and the high score table.
#pragma once

#include <memory>
#include <optional>

#include "common/FileSink.h"
#include "game/deal.h"
#include "engine/OKillWindowButton.h"
#include "persistence/TScoresTable.h"

namespace rubello {

class BoardCursor;
class GroupPoints;
class OClipButton;
class SaveWarning;
class Zarnik;

// One instance, `mainScreen`, created at start-up and opened by the intro screen. From its
// first StartGame on it always owns exactly one game (a normal game, the demo or a replay) and
// replaces it for every new game.
class AMainWindow : public OKillWindowButton {
public:
    static constexpr int LabelX = 565;
    static constexpr int LabelY = 470;
    static constexpr int ButtonDepth = 1000;
    static constexpr int TickPeriodMs = 10;
    static constexpr int WindowCorner = 30;
    // How often the panel looks for a finished game to offer as a replay.
    static constexpr int ReplayCheckMs = 1000;

    explicit AMainWindow(OWindow* window);
    ~AMainWindow() override;

    // Builds the sprites and buttons of the layout; start-up runs it once.
    void Init();

    // Replaces the game: resumes the saved game when automatic saving allows it (or when the
    // player leaves a demo), else deals a new board.
    void StartGame(bool freshGame, bool fromDemo);
    // Asks for a new game as the new-game button does, to play `deal` at `level` (none: the
    // player's level): at once when the game has no points, else through the new-game question.
    void RequestDeal(const DealRecord& deal, std::optional<int> level);
    // Leaves any demo and starts a fresh game dealt from `deal`, first making `level` (when
    // given) the player's level.
    void StartDeal(const DealRecord& deal, std::optional<int> level);
    // Opens the new-game question (its "Deal..." and "Today's deal" choices included), with
    // `deal` at `level` as what a yes starts; no deal for an ordinary new game.
    void AskNewGame(const std::optional<DealRecord>& deal, std::optional<int> level);
    // Leaves demo or replay mode, restoring the level the player had chosen.
    void EndDemo();
    // Puts labels and buttons in place; in a window, centres and rounds the window.
    void UpdateLayout();
    void ToggleFullScreen();
    // Starts the demo or the replay of the last finished game, as their buttons do.
    void StartDemo(bool replay);
    // Shows the replay button when a finished game's file exists.
    void UpdateReplayButton();
    // Shows the undo button while the game has a move to take back, and the hint button while
    // the player's own game is on the board.
    void UpdateUndoButton();
    // H and the hint button: the keyboard cursor goes to the group the game's hint finds best,
    // which the hover highlight and the panel's points then show.
    void ShowHint();

    void Tick(int elapsed) override;
    // The game's and the panel's timers, and the scene's while the banner leaves it running.
    int NextDueMs() const override;
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    // Outside the demo: Enter and F3 minimise, F5 toggles full screen, F1 opens the help and F2
    // asks for a new game as their buttons do; arrows, Space and the undo chords play.
    int OnKeyDown(int virtualKey, int modifiers) override;
    int OnKeyUp(int virtualKey, int modifiers) override;
    void OnControlClicked(OClipControl* control) override;
    void OnClipPathDone(OClip* clip, const PointSpeed& reached) override;
    void Open(OEngine** slot) override;
    void Close(int result) override;
    void OnButton(OClip* button) override;

    TScoresTable scores;
    std::unique_ptr<Zarnik> game;
    bool replayMode = false;
    // Where each game's store sends its files (the program's writer thread); none to have
    // them written at once. Not owned.
    FileSink* gameFiles = nullptr;

    OClipButton* replayButton = nullptr;
    OClipButton* demoButton = nullptr;
    OClipButton* fullScreenButton = nullptr;
    OClipButton* minimiseButton = nullptr;
    OClipButton* helpButton = nullptr;
    OClipButton* closeButton = nullptr;
    OClipButton* moreGamesButton = nullptr;
    OClipButton* newGameButton = nullptr;
    OClipButton* optionsButton = nullptr;
    OClipButton* top10Button = nullptr;
    OClipButton* postcardButton = nullptr;
    OClipButton* lowerMoreGamesButton = nullptr;
    OClipButton* undoButton = nullptr;
    OClipButton* hintButton = nullptr;
    OClip* demoLabel = nullptr;
    OClip* replayLabel = nullptr;
    int pulseAlpha = 0;
    int pulseStep = 1;
    bool swallowUp = false;
    // A deal asked for from outside the window (the command line); taken by the first tick on
    // which this screen is on top.
    std::optional<DealRecord> pendingDeal;
    // The level to play `pendingDeal` at; none: the player's level.
    std::optional<int> pendingLevel;
    // The keyboard cursor on the board and the hovered group's points in the panel; made by Init.
    std::unique_ptr<BoardCursor> cursor;
    std::unique_ptr<GroupPoints> groupPoints;
    // The line that says a save failed, while one does; made by Init.
    std::unique_ptr<SaveWarning> saveWarning;

private:
    std::unique_ptr<Zarnik> MakeGame();
    bool ReplayFailed() const;
    void LeaveFailedReplay();
    // The game's result screen, centred 65 pixels left of the middle, over this screen.
    void OpenResultScreen();
    bool OnBoard(int x, int y) const;
    bool BannerShown() const;
    // Places `dialog` at (x, y) with its own size and opens it over this screen.
    void OpenDialog(OEngine* dialog, int x, int y);
    void ShowLabels(bool demo, bool replay);
    void Pulse(int elapsed);
    // Ctrl+Z takes a move back, Ctrl+Y and Ctrl+Shift+Z make it again; true when the key was one
    // of them.
    bool UndoKey(int virtualKey, int modifiers);
    // Arrow keys move the board cursor and Space bursts the group under it, as a click on the
    // middle of its cell would (a Space while the cursor is hidden only shows it); true when the
    // key was one of them.
    bool CursorKey(int virtualKey, int modifiers);
    // The cursor's frame and the hovered group's points, after the game's tick.
    void UpdateHover();

    // The deal line of the panel is under (x, y): a click there opens the new-game question.
    bool OnDealLine(int x, int y) const;

    int replayCheckClock = 0;
    // The deal the next StartGame deals.
    std::optional<DealRecord> nextDeal;
    // A key press of the held Ctrl chord ended the demo: its Z or Y must not act on the game
    // that took over. Cleared when a key comes up with Ctrl released.
    bool chordEndedDemo = false;
};

// The level chosen by the player, kept while a demo or replay runs at its own level.
extern int savedLevel;
// The player has already left a demo in this run.
extern bool demoLeftBefore;
// Time collected for the label pulse, in ms.
extern int pulseClock;

}  // namespace rubello
