// The game: turns clicks into moves, scores them, saves the game in progress and records it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/GameAll.h"
#include "game/ScoreCounter.h"
#include "game/ZarnikFieldSquares.h"
#include "game/deal.h"
#include "game/game_types.h"
#include "persistence/game_statistics.h"

namespace rubello {

class OConfig;

// Names shown for the levels, their colour counts, minimum group sizes and allowances.
inline constexpr int LevelCount = 3;
inline constexpr const char* LevelNames[LevelCount] = {"Novice", "Expert", "Master"};
inline constexpr int LevelColourCounts[LevelCount] = {4, 5, 6};
inline constexpr int LevelMinimumGroups[LevelCount] = {2, 2, 2};
inline constexpr int LevelLeftAllowances[LevelCount] = {4, 2, 1};
// How long a finished game waits before it is handed on, in ms.
inline constexpr int GameOverPause = 4000;

// One game on the square board. Each move runs burst -> shift up -> centre passes, driven by
// the board's reports (at once when headless, when the view's animations end otherwise); the
// game then saves itself into `config` and flushes its game file. Everything runs on the window
// thread. A null presenter makes a headless game: nothing is shown and every move completes
// inside OnClick.
class Zarnik : public GameAll {
public:
    Zarnik(std::unique_ptr<ZarnikPresenter> presenter, BoardType type);
    ~Zarnik() override;

    // Starts a game: a fresh recorded board, or (restoring) an empty board for Resume to fill.
    // False when there is no board to play on.
    bool NewGame(bool restoring) override;
    void OnClick(int x, int y) override;
    void Tick(int elapsed) override;
    // Every tick while the board animates or the end of a game is handled; the game-over
    // pause; otherwise the banner's pulse.
    int NextDueMs() const override;
    void ResetSession() override;
    bool Resume() override;
    // Rebuilds the game in progress from its game file alone (the saved game was lost with a
    // damaged options file): the board dealt from its draws and every move replayed, at the
    // level of the file's header, which becomes the setting `Level`. False (nothing kept, the
    // level unchanged) when the file holds no whole board, a move that does not play, or a
    // game that is over.
    bool ResumeFromRecord();
    void SaveState() override;
    std::string SavePrefix() const override;
    int Score() const override { return scoreCounter.Total(); }
    bool BoardContains(int x, int y) const override;
    void RefreshView() override;
    void ShowBanner(bool show) override;
    void BannerOrigin(int& x, int& y) const override;
    int ColourCount() const override;

    // The end of a game, GameOverPause ms after it became over: completes the game file and
    // opens the result screen, or starts the next game when there are no points to enter.
    virtual void FinishGame();
    void StartCentreShift() override;
    void BoardRestored(bool aborted) override;
    void AfterBurst() override;
    void AfterCollapse() override;
    // A new board is ready and saved: a board without a move ends the game at once.
    void AfterBoardReady() override;
    // The recorded random source.
    int RandomBelow(int n) override;
    bool AcceptsBurst(int groupSize) override;
    // Shuffles `list` and returns its first element (0 when empty), recording it; kept on
    // purpose, nothing calls it.
    virtual int PickOne(std::vector<int> list);
    void HeartBurst() override;

    GameState State() const override { return state; }
    void SetState(GameState s) override { state = s; }

    // Undo and redo of moves. The position before a move is computed again from the game's own
    // record (the board dealt from its draws, the earlier clicks replayed without a screen) and
    // shown at once; the game file then holds only the moves that stand. Refused while the
    // demo or a replay runs, while the board is being dealt, once the game has been handed
    // on, and for a resumed game whose file does not lead to the saved position.
    bool CanUndo() const;
    bool CanRedo() const;
    bool Undo();
    // Makes the last undone move again; the redo list is cleared by every new move.
    bool Redo();
    // Undo was used in this game (it is saved with the game): the game does not enter the
    // top ten.
    bool UndoUsed() const { return undoUsed; }
    // A cell of the group a short lookahead finds best for the score now; -1 when the game
    // does not wait for a click or no group can burst. A game given a hint does not enter the
    // top ten, as one with undo (it is saved with the game).
    int Hint();
    bool HintUsed() const { return hintUsed; }
    // How the game stands: moves that stand, hearts and colours, the largest group burst and
    // the game time since the deal (kept with the saved game).
    GameSummary Summary() const;

    // The next fresh board (NewGame(false)) deals `deal` from a private copy of the generator,
    // leaving the window thread's own untouched; the boards after it are ordinary again.
    void PlayDeal(const DealRecord& chosen) { nextDeal = chosen; }
    // The deal of the board in play: for an ordinary board the generator's state just before
    // its first draw. None for a resumed game saved without one, and for the demo.
    const std::optional<DealRecord>& Deal() const { return deal; }

    // Whether a click at (x, y) would make a move now: the game waits for a click and the
    // group there is large enough.
    bool AcceptsClick(int x, int y);
    // The board; none only after a failed NewGame.
    const ZarnikField* Field() const { return field.get(); }
    int HeartsBurst() const { return heartsBurst; }
    int Left() const { return left; }
    int MaxLeft() const { return maxLeft; }
    BoardType Type() const { return boardType; }
    // The current level (setting `Level`) as an index into the level tables.
    static int CurrentLevel();
    // Smallest group a click may burst at the current level.
    static int MinimumGroup();

protected:
    // The deal the next fresh board is dealt from; none for a board that takes no number.
    virtual std::optional<DealRecord> NextBoardDeal();
    // Shows the deal in the panel and keeps it beside the game file.
    void AnnounceDeal();
    // coloursLeft - ColourCount + the level's allowance, at least 1.
    int LeftAllowance() const;
    // Shows the counter's total after a change.
    void ShowScore(bool reset);
    // Ends the game at once when the board holds no move (a board just dealt or restored).
    void CheckPlayable();
    // Shows the position the record stood at after its first `count` moves; false (nothing
    // changed) when the record cannot reach it.
    bool ShowRecordedPosition(const GameRecord& record, size_t count);
    // A resumed game: finds the number of recorded moves that leads to the restored position
    // and cuts the file there; without one, undo stays off and the game records nothing more.
    void MatchRecord();
    // The number of recorded moves that leads to the restored position (the file cut there),
    // or -1 when none does.
    int RecordedMovesToSavedGame();
    // After a resume: plays the click the journal kept from a move an abnormal end cut short,
    // when it was made on the position resumed; otherwise clears the journal.
    void PlayJournal();
    // The player's own game on the screen, whose starts, moves and ends enter the statistics:
    // not the demo, a replay, or a headless game (a verifier or a tool).
    bool CountsStatistics() const;
    // Adds the hearts of the moves made since the last save to the statistics.
    void CountUnsavedHearts();
    // No heart is left on the board.
    bool BoardCleared() const;

    ScoreCounter scoreCounter;
    int left = 0;
    int maxLeft = 0;
    std::unique_ptr<ZarnikFieldSquares> field;
    GameState state = GameState::filling;
    int heartsBurst = 0;
    // Hearts burst by moves not yet saved, which the statistics take at the save.
    int unsavedHearts = 0;
    BoardType boardType;
    int gameOverWait = 0;
    // FinishGame has run for this game; it runs once per game.
    bool finished = false;
    // Moves taken back, the last undone at the back.
    std::vector<RecordedClick> redoClicks;
    bool undoUsed = false;
    bool hintUsed = false;
    int moves = 0;
    int biggestGroup = 0;
    int64_t timePlayedMs = 0;
    // The game file describes this game from its first board, so undo can replay it.
    bool recordMatches = false;
    // A move was saved: its journal is cleared at the next tick.
    bool journalClearDue = false;
    std::optional<DealRecord> nextDeal;
    std::optional<DealRecord> deal;
    // The private generator a chosen deal fills its board from; none while the thread's own
    // generator deals.
    std::optional<uint32_t> dealState;
};

}  // namespace rubello
