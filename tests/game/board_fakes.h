// Test doubles for the board: an owner that records its callbacks and replays scripted draws,
// a view that records every request in order, and a board that loads text pictures.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/Random.h"
#include "game/SaveReplay.h"
#include "game/ZarnikFieldSquares.h"

namespace rubello::testing {

class FakeOwner : public ZarnikFieldOwner {
public:
    std::array<int, ColourSlots> colours{0, 1, 2, 3, 4, 5};
    int coloursLeft = ColourSlots;
    int colourCount = ColourSlots;
    GameState state = GameState::filling;
    // Draws handed out by RandomBelow, in order; once used up, the program's generator. Every
    // draw is recorded into `store`, as the game does.
    std::deque<int> draws;
    // Every n RandomBelow was asked with.
    std::vector<int> drawRanges;
    // Callbacks in the order they came, e.g. "AfterBurst", "BoardRestored 1".
    std::vector<std::string> calls;
    bool acceptBursts = true;
    int heartsBurst = 0;  // HeartBurst reports
    // When set, the owner drives a move through its phases as the game does.
    ZarnikField* driven = nullptr;
    SaveReplay store;

    const std::array<int, ColourSlots>& Colours() const override { return colours; }
    int ColoursLeft() const override { return coloursLeft; }
    int ColourCount() const override { return colourCount; }
    void SetColoursLeft(int count) override { coloursLeft = count; }
    GameState State() const override { return state; }
    void SetState(GameState s) override { state = s; }
    int RandomBelow(int n) override {
        drawRanges.push_back(n);
        int k = n == 0 ? 0 : Random::Next() % n;
        if (!draws.empty()) {
            k = draws.front();
            draws.pop_front();
        }
        store.RecordRandom(k);
        return k;
    }
    bool AcceptsBurst(int) override { return acceptBursts; }
    void AfterBoardReady() override { calls.push_back("AfterBoardReady"); }
    void HeartBurst() override { ++heartsBurst; }
    void AfterBurst() override {
        calls.push_back("AfterBurst");
        if (!driven) return;
        state = GameState::shiftingUp;
        driven->ShiftUp();
    }
    void StartCentreShift() override {
        calls.push_back("StartCentreShift");
        if (!driven) return;
        state = GameState::shiftingToCentre;
        driven->ShiftToCentre();
    }
    void AfterCollapse() override {
        calls.push_back("AfterCollapse");
        if (driven) state = driven->IsGameOver() ? GameState::noMovesLeft : GameState::awaitingClick;
    }
    void SaveState() override { calls.push_back("SaveState"); }
    void BoardRestored(bool aborted) override { calls.push_back("BoardRestored " + std::to_string(aborted)); }
    bool NewGame(bool restoring) override {
        calls.push_back("NewGame " + std::to_string(restoring));
        return true;
    }
    std::string SavePrefix() const override { return "ZarnikSquares"; }
    SaveReplay& Store() override { return store; }
};

class FakeView : public ZarnikFieldView {
public:
    std::vector<std::string> requests;

    void Build(bool restoring) override { Log("Build " + std::to_string(restoring)); }
    void Clear() override { Log("Clear"); }
    void Tick() override { Log("Tick"); }
    void RefreshColours() override { Log("RefreshColours"); }
    void PlaceRestored(int index, int slot) override { Log("PlaceRestored", index, slot); }
    void QueueBurst(int index) override { Log("QueueBurst", index); }
    void QueueAppear(int index) override { Log("QueueAppear", index); }
    void StartAppear() override { Log("StartAppear"); }
    void StartBurst() override { Log("StartBurst"); }
    void QueueMove(int from, int to) override { Log("QueueMove", from, to); }
    void Highlight(int index) override { Log("Highlight", index); }
    void Unhighlight(int index) override { Log("Unhighlight", index); }
    void HideHearts(bool hide) override { Log("HideHearts " + std::to_string(hide)); }

private:
    void Log(std::string text) { requests.push_back(std::move(text)); }
    void Log(const char* name, int a) { Log(std::string(name) + " " + std::to_string(a)); }
    void Log(const char* name, int a, int b) {
        Log(std::string(name) + " " + std::to_string(a) + " " + std::to_string(b));
    }
};

// A square board whose cells can be set from a picture: one string per row from the top,
// '.' for an empty cell and '0'..'5' for a colour id; missing rows and columns are empty.
class TestBoard : public ZarnikFieldSquares {
public:
    // A headless board, or one with a FakeView reachable through `fakeView`.
    explicit TestBoard(FakeOwner& owner, bool withView = false)
        : ZarnikFieldSquares(owner, withView ? ViewFactory(MakeFakeView) : ViewFactory()) {
        highlightedCells.clear();
    }

    FakeView& fakeView() { return static_cast<FakeView&>(*View()); }

    void Load(const std::vector<std::string>& rows) {
        cells.assign(BoardCells, EmptyCell);
        for (int r = 0; r < static_cast<int>(rows.size()) && r < BoardRows; ++r) {
            for (int c = 0; c < static_cast<int>(rows[r].size()) && c < BoardColumns; ++c) {
                if (rows[r][c] != '.') cells[c + r * BoardColumns] = rows[r][c] - '0';
            }
        }
    }

    // The board as 17 rows of 17 characters; a marked cell would show as a letter.
    std::vector<std::string> Picture() const {
        std::vector<std::string> rows(BoardRows, std::string(BoardColumns, '.'));
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            int v = cells[i];
            if (v != EmptyCell) rows[i / BoardColumns][i % BoardColumns] = static_cast<char>(v < 10 ? '0' + v : 'a' + v - 10);
        }
        return rows;
    }

    int HoverCell() const { return hoverCell; }
    const std::vector<int>& Highlighted() const { return highlightedCells; }

private:
    static std::unique_ptr<ZarnikFieldView> MakeFakeView(ZarnikField&) {
        return std::make_unique<FakeView>();
    }
};

// Pixel position inside a cell.
inline int PixelX(int index) { return BoardOriginX + (index % BoardColumns) * CellSize + 5; }
inline int PixelY(int index) { return BoardOriginY + (index / BoardColumns) * CellSize + 5; }

// A picture padded to the full board, to compare with TestBoard::Picture.
inline std::vector<std::string> Padded(std::vector<std::string> rows) {
    rows.resize(BoardRows);
    for (auto& row : rows) row.resize(BoardColumns, '.');
    return rows;
}

}  // namespace rubello::testing
