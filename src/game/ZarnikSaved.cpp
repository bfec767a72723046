// The replay: draws and clicks read back from the replay file.
#include "game/ZarnikSaved.h"

#include <algorithm>

#include "common/due_time.h"
#include "game/ZarnikDemo.h"
#include "persistence/settings.h"

namespace rubello {

ZarnikSaved::ZarnikSaved(std::unique_ptr<ZarnikPresenter> presenter, BoardType type)
    : Zarnik(std::move(presenter), type) {}

ZarnikSaved::~ZarnikSaved() { store->CloseReplay(); }

bool ZarnikSaved::NewGame(bool restoring) {
    // The whole board is read up front: a file too short to deal it would otherwise start over
    // from inside the fill, again and again.
    draws = {};
    // A failed open or read ends the loop with complete false; the value pushed on that failed
    // read is dropped by the reset below.
    bool complete = store->OpenReplay();
    for (int i = 0; complete && i < BoardCells; ++i) {
        int value = 0;
        complete = store->ReadRandom(value);
        draws.values.push_back(value);
    }
    if (!complete) {
        replayFailed = true;
        store->CloseReplay();
        draws = {};
        // Tick plays recorded clicks only in awaitingClick, so this state, with the board cleared,
        // keeps a failed replay from moving until the main screen sees ReplayFailed.
        state = GameState::filling;
        if (field) field->Clear();
        return false;
    }
    replayFailed = false;
    // The base NewGame fills the board through RandomBelow, which now hands out the draws just
    // read.
    return Zarnik::NewGame(restoring);
}

// Player clicks are ignored; recorded clicks reach the game through PlayNextMove, which calls
// Zarnik::OnClick directly.
void ZarnikSaved::OnClick(int, int) {}

bool ZarnikSaved::Resume() { return NewGame(false); }

void ZarnikSaved::SaveState() {}

// An ended replay starts the same game again from the start of the file.
void ZarnikSaved::FinishGame() { NewGame(false); }

std::optional<DealRecord> ZarnikSaved::NextBoardDeal() { return ReadDealRecord(store->ReplayPath()); }

int ZarnikSaved::RandomBelow(int n) { return draws.Below(n); }

// The list is not consulted: the pick is the next value read from the file after the board's
// draws, 0 when the read fails.
int ZarnikSaved::PickOne(std::vector<int>) {
    int value = 0;
    return store->ReadRandom(value) ? value : 0;
}

bool ZarnikSaved::PlayNextMove(bool& accepted) {
    int x = 0;
    int y = 0;
    accepted = false;
    if (!store->ReadClick(x, y)) return false;
    // Acceptance is checked before the click runs, since the move changes the board.
    accepted = AcceptsClick(x, y);
    Zarnik::OnClick(x, y);
    return true;
}

int ZarnikSaved::NextDueMs() const {
    const int due = Zarnik::NextDueMs();
    if (state != GameState::awaitingClick) return due;
    // While a click is awaited, the earlier of the game's own due time and the self-play timer's
    // is returned.
    return std::min(due, DuePastLimit(moveTimer, SelfPlayDelay(FastSpeed)));
}

void ZarnikSaved::Tick(int elapsed) {
    Zarnik::Tick(elapsed);
    if (state != GameState::awaitingClick) return;
    moveTimer += elapsed;
    // A move is played only once moveTimer exceeds the delay; when the clicks run out the game
    // starts over.
    if (moveTimer <= SelfPlayDelay(FastSpeed)) return;
    moveTimer = 0;
    if (!PlayNextMove()) NewGame(false);
}

}  // namespace rubello
