// What the board reads from and reports to the game that owns it.
#pragma once

#include <array>
#include <string>

#include "game/game_types.h"

namespace rubello {

class SaveReplay;

// Number of colour positions in the owner's colour list.
inline constexpr int ColourSlots = 6;

// Implemented by the game. The board keeps a reference to its owner for its whole life; every
// callback may run inside a board operation (a headless board completes a move within BurstAt),
// and none of them may destroy the board.
class ZarnikFieldOwner {
public:
    virtual ~ZarnikFieldOwner() = default;

    // The order of colours; the first ColoursLeft() entries are the colour ids in play.
    virtual const std::array<int, ColourSlots>& Colours() const = 0;
    virtual int ColoursLeft() const = 0;
    // Colours at the current level (4, 5 or 6): a stored cell may only name a slot below it.
    virtual int ColourCount() const = 0;
    virtual void SetColoursLeft(int count) = 0;

    virtual GameState State() const = 0;
    virtual void SetState(GameState state) = 0;

    // A number in 0..n-1 (0 when n is 0); the game records or replays every draw.
    virtual int RandomBelow(int n) = 0;
    // Whether a marked cell of a group of `groupSize` hearts may burst.
    virtual bool AcceptsBurst(int groupSize) = 0;

    // One heart of the burst has just burst: it adds the next term of the move's progression.
    virtual void HeartBurst() = 0;
    // Runs last in the board's NotifyBoardReady, once the game is waiting and saved.
    virtual void AfterBoardReady() = 0;
    // The burst has played: count the colours left, score, then shift up.
    virtual void AfterBurst() = 0;
    // The hearts have arrived: run the next pass toward the centre column.
    virtual void StartCentreShift() = 0;
    // A centre pass moved nothing: the move is complete.
    virtual void AfterCollapse() = 0;
    // Writes the game in progress into the configuration.
    virtual void SaveState() = 0;
    virtual void BoardRestored(bool aborted) = 0;
    virtual bool NewGame(bool restoring) = 0;
    // Prefix of the saved-game keys and game files ("ZarnikSquares").
    virtual std::string SavePrefix() const = 0;
    // The game-file store, flushed when a new board is ready.
    virtual SaveReplay& Store() = 0;
};

}  // namespace rubello
