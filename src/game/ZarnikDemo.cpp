// The self-playing demo: its move choice, its pace and its unrecorded draws.
#include "game/ZarnikDemo.h"

#include <algorithm>
#include <array>

#include "common/Random.h"
#include "common/due_time.h"
#include "persistence/settings.h"

namespace rubello {

// The pause shrinks as the speed rises: 0 gives 2000 ms, 1 gives 1000 and 3 gives 500. The setting
// is first clamped to the index range of TickPeriods, so the divisor is never zero.
int SelfPlayDelay(int fastSpeed) {
    return 2000 / (std::clamp(fastSpeed, 0, static_cast<int>(TickPeriods.size()) - 1) + 1);
}

ZarnikDemo::ZarnikDemo(std::unique_ptr<ZarnikPresenter> presenter, BoardType type)
    : Zarnik(std::move(presenter), type) {}

// Player clicks do nothing here; the demo's own moves go straight to Zarnik::OnClick from Tick.
void ZarnikDemo::OnClick(int, int) {}

// Any saved position is ignored: a fresh game is dealt and success is always reported.
bool ZarnikDemo::Resume() {
    NewGame(false);
    return true;
}

void ZarnikDemo::SaveState() {}

// There is no result screen; the next game starts at once.
void ZarnikDemo::FinishGame() { NewGame(false); }

// A bound of zero or less gives 0 instead of taking a modulo by zero.
int ZarnikDemo::RandomBelow(int n) { return n <= 0 ? 0 : Random::Next() % n; }

void ZarnikDemo::ChooseMove(int& x, int& y) {
    x = 50;
    y = 50;
    if (!field) return;
    const std::vector<int>& cells = field->Cells();
    // Walking down from the last cell, every group is first met at its highest cell; the first
    // group met that is large enough is the move.
    std::array<bool, BoardCells> seen{};
    std::array<int, BoardCells> pending{};
    // The pending stack cannot overflow, because a cell is marked seen when it is pushed and so is
    // pushed at most once.
    for (int start = static_cast<int>(cells.size()) - 1; start >= 0; --start) {
        if (cells[start] == EmptyCell || seen[start]) continue;
        int colour = cells[start];
        int size = 0;
        int top = 0;
        pending[top++] = start;
        seen[start] = true;
        while (top > 0) {
            int cell = pending[--top];
            ++size;
            int column = cell % BoardColumns;
            const int neighbours[4] = {column + 1 < BoardColumns ? cell + 1 : -1, column > 0 ? cell - 1 : -1,
                                       cell + BoardColumns, cell - BoardColumns};
            for (int next : neighbours) {
                if (next < 0 || next >= BoardCells || seen[next] || cells[next] != colour) continue;
                seen[next] = true;
                pending[top++] = next;
            }
        }
        if (size >= MinimumGroup()) {
            field->CellOrigin(start, x, y);
            return;
        }
    }
}

// While the game waits for a click, the due time is the earlier of the base deadline and the
// moment moveTimer passes the self-play delay.
int ZarnikDemo::NextDueMs() const {
    const int due = Zarnik::NextDueMs();
    if (state != GameState::awaitingClick) return due;
    return std::min(due, DuePastLimit(moveTimer, SelfPlayDelay(FastSpeed)));
}

// A move comes only once strictly more than the delay has built up, and the reset drops the
// excess. With a 1000 ms delay and 300 ms ticks, the move comes on the fourth tick, at 1200 ms.
void ZarnikDemo::Tick(int elapsed) {
    Zarnik::Tick(elapsed);
    if (state != GameState::awaitingClick) return;
    moveTimer += elapsed;
    if (moveTimer <= SelfPlayDelay(FastSpeed)) return;
    moveTimer = 0;
    int x = 0;
    int y = 0;
    ChooseMove(x, y);
    // The 5-pixel offset moves the click off the cell's top-left corner and into the cell.
    Zarnik::OnClick(x + 5, y + 5);
}

}  // namespace rubello
