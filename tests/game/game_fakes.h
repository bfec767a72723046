// Test doubles for the game: a presenter that records what the game shows, a game whose
// board can be dealt from pictures, and a fixture that gives every test fresh global state.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "common/Random.h"
#include "common/file_io.h"
#include "game/Zarnik.h"
#include "game/ZarnikDemo.h"
#include "game/ZarnikSaved.h"
#include "game/board_fakes.h"
#include "game/game_flags.h"
#include "temp_folder.h"
#include "persistence/OConfig.h"
#include "persistence/settings.h"

namespace rubello::testing {

// Records the presenter calls as text, e.g. "ShowScore 30 0"; with `withView` the board gets
// a FakeView, otherwise it stays headless.
class FakePresenter : public ZarnikPresenter {
public:
    explicit FakePresenter(std::vector<std::string>& log, bool withView = false)
        : log(log), withView(withView) {}

    std::unique_ptr<ZarnikFieldView> MakeBoardView(ZarnikField&) override {
        if (!withView) return nullptr;
        return std::make_unique<FakeView>();
    }
    void ShowLevel(int level) override { Log("ShowLevel " + std::to_string(level)); }
    void ShowDeal(const std::optional<DealRecord>& deal) override {
        Log(deal ? "ShowDeal " + std::to_string(deal->number) : "ShowDeal none");
    }
    void ShowScore(int total, bool reset) override {
        Log("ShowScore " + std::to_string(total) + " " + std::to_string(reset));
    }
    void ShowBanner(bool show, int x, int y) override {
        Log("ShowBanner " + std::to_string(show) + " " + std::to_string(x) + " " + std::to_string(y));
    }
    void SetBannerLevel(int level) override { Log("SetBannerLevel " + std::to_string(level)); }
    void TickScreen(int elapsed) override { Log("TickScreen " + std::to_string(elapsed)); }
    void Redraw() override { Log("Redraw"); }
    void PointerPosition(int& x, int& y) const override {
        x = pointerX;
        y = pointerY;
    }
    void ShowScoreDoubled() override { Log("ScoreDoubled"); }
    void PlayGameOver() override { Log("PlayGameOver"); }
    void OpenResultScreen() override { Log("OpenResultScreen"); }

    int pointerX = 0;
    int pointerY = 0;

private:
    void Log(std::string text) { log.push_back(std::move(text)); }
    std::vector<std::string>& log;
    bool withView;
};

// A normal game whose first draws can be scripted; scripted draws are recorded like real ones.
class TestGame : public Zarnik {
public:
    explicit TestGame(std::unique_ptr<ZarnikPresenter> presenter = nullptr)
        : Zarnik(std::move(presenter), BoardType::squares) {}

    int RandomBelow(int n) override {
        if (draws.empty()) return Zarnik::RandomBelow(n);
        int value = draws.front();
        draws.pop_front();
        store->RecordRandom(value);
        return value;
    }

    ZarnikFieldSquares& Board() { return *field; }
    FakeView& View() { return static_cast<FakeView&>(*field->View()); }

    std::deque<int> draws;
};

// The board's cells as 17 picture rows ('.' empty, '0'..'5' colour ids).
inline std::vector<std::string> Picture(const Zarnik& game) {
    std::vector<std::string> rows(BoardRows, std::string(BoardColumns, '.'));
    const auto& cells = game.Field()->Cells();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] != EmptyCell)
            rows[i / BoardColumns][i % BoardColumns] = static_cast<char>('0' + cells[i]);
    }
    return rows;
}

// First cell holding `colour`, -1 when none.
inline int CellOf(const Zarnik& game, int colour) {
    const auto& cells = game.Field()->Cells();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] == colour) return i;
    }
    return -1;
}

// First cell with a same-coloured orthogonal neighbour, -1 when none.
inline int FirstPairCell(const Zarnik& game) {
    const auto& cells = game.Field()->Cells();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        if (cells[i] == EmptyCell) continue;
        bool right = i % BoardColumns < BoardColumns - 1 && cells[i + 1] == cells[i];
        bool below = i + BoardColumns < BoardCells && cells[i + BoardColumns] == cells[i];
        if (right || below) return i;
    }
    return -1;
}

inline void ClickCell(Zarnik& game, int index) { game.OnClick(PixelX(index), PixelY(index)); }

// Gives every test a fresh configuration, settings and state folder, and restores them after.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("RUBELLO_HOME", dir.c_str(), 1);
        config.Parse("");
        Level = 0;
        FastSpeed = 0;
        GameNumber = 0;
        GameType = 0;
        NewGameNeeded.fill(0);
        demoRunning = false;
        gameSaved = false;
        ZarnikDemo::moveTimer = 0;
        ZarnikSaved::moveTimer = 0;
        Random::Seed(1);
    }
    void TearDown() override {
        demoRunning = false;
        config.Parse("");
        ::unsetenv("RUBELLO_HOME");
    }

    std::string CurrentFile() const { return (dir / "ZarnikSquares_curr.dat").string(); }
    std::string ReplayFile() const { return (dir / "ZarnikSquares_repl.dat").string(); }
    std::vector<uint8_t> Bytes(const std::string& path) const {
        std::vector<uint8_t> bytes;
        ReadWholeFile(path, bytes, SIZE_MAX);
        return bytes;
    }

    // Stores a saved game as SaveState would: `rows` hold colour slots (positions in the colour
    // list, which `inPlay` replaces from the first), with the given score.
    void StoreGame(const std::vector<std::string>& rows, int score, std::vector<int> inPlay) {
        std::vector<int> field(BoardCells, EmptyCell);
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < static_cast<int>(rows[r].size()); ++c) {
                if (rows[r][c] != '.') field[c + r * BoardColumns] = rows[r][c] - '0';
            }
        }
        config.SetIntArray("ZarnikSquares.Field", field);
        config.SetInt("ZarnikSquares.Score", score);
        config.SetInt("ZarnikSquares.ColorLeft", static_cast<int>(inPlay.size()));
        config.SetIntArray("ZarnikSquares.ColorsLeft", inPlay);
    }

    rubello::testing::TempFolder temp{"rubello-game"};
    std::filesystem::path dir = temp.path;
};

}  // namespace rubello::testing
