// A square board with the real view on a headless screen, driven by the fake owner of the
// board tests, with the synthetic sprite tables, recorded effects and counted sounds.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/OSound.h"
#include "audio/wave_fixture.h"
#include "board_view/ZarnikFieldVisual.h"
#include "board_view/sprite_fixture.h"
#include "engine/EffectsOverlay.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "engine/scene_testkit.h"
#include "game/board_fakes.h"
#include "persistence/settings.h"
#include "widgets/widget_tables.h"

namespace rubello::testkit {

// Records every Spawn and RemoveAll instead of making pieces.
struct RecordedEffects : EffectsOverlay {
    struct Burst {
        int x, y, design, kind, targetX, targetY;
    };
    std::vector<Burst> bursts;
    int removeAlls = 0;
    void Spawn(OEngine*, int x, int y, int design, int kind, int targetX, int targetY) override {
        bursts.push_back({x, y, design, kind, targetX, targetY});
    }
    void RemoveAll() override { ++removeAlls; }
};

class VisualBoard : public ZarnikFieldSquares {
public:
    VisualBoard(ZarnikFieldOwner& owner, OEngine& screen)
        : ZarnikFieldSquares(owner, [&screen](ZarnikField& board) {
              return std::make_unique<ZarnikFieldVisual>(screen, board);
          }) {
        highlightedCells.clear();
    }
    ZarnikFieldVisual& Visual() { return static_cast<ZarnikFieldVisual&>(*View()); }
};

// Draws that fill the board with a picture: one string per row from the top, '0'..'5' a
// colour id; missing cells get colour 5.
inline std::deque<int> DrawsOf(const std::vector<std::string>& rows) {
    std::deque<int> draws(BoardCells, 5);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < static_cast<int>(rows[r].size()); ++c)
            draws[c + r * BoardColumns] = rows[r][c] - '0';
    return draws;
}

inline int OriginX(int index) { return BoardOriginX + CellSize * (index % BoardColumns); }
inline int OriginY(int index) { return BoardOriginY + CellSize * (index / BoardColumns); }

// Every heart rests on its cell, shows its cell's colour and exists exactly where a cell holds one.
inline void ExpectHeartsMatchCells(const ZarnikFieldVisual& view, const std::vector<int>& cells) {
    ASSERT_EQ(view.heartSprites.size(), cells.size());
    for (int i = 0; i < BoardCells; ++i) {
        const ABall* heart = view.heartSprites[i];
        ASSERT_EQ(heart != nullptr, cells[i] != EmptyCell) << "cell " << i;
        if (!heart) continue;
        EXPECT_EQ(heart->colour, cells[i]) << "cell " << i;
        EXPECT_EQ(heart->x, OriginX(i)) << "cell " << i;
        EXPECT_EQ(heart->y, OriginY(i)) << "cell " << i;
    }
}

// The frame, banner and glyph tables the presenter copies from: solid clips of distinct colours.
inline void FillScreenTables() {
    for (int n = 0; n < 4; ++n) mainClips.push_back(SolidClip(10, 10, {0x110000 * (n + 1)}));
    for (int n = 0; n < 20; ++n) rubello::clips.push_back(SolidClip(10, 10, {0x000100 * (n + 1)}));
    auto letters = std::make_unique<ABallStr>();
    for (int f = 0; f < 38; ++f) letters->AddFrame(SolidSurface(24, 30, 0x100 + f));
    alphabetClips.push_back(std::move(letters));
    auto digits = std::make_unique<ABallStr>();
    for (int d = 0; d < 10; ++d) digits->AddFrame(SolidSurface(20, 28, 0x10 * d));
    alphabetClips.push_back(std::move(digits));
}

inline void ClearScreenTables() {
    mainClips.clear();
    rubello::clips.clear();
    alphabetClips.clear();
}

struct ViewFixture : ::testing::Test {
    static constexpr int PlaceWave = 100, BurstWave = 300;  // lengths tell the effects apart

    TestWindow window{10};
    OEngine screen{&window, 0, 0, 800, 600};
    testing::FakeOwner owner;
    RecordedEffects effects;
    OSound sound;
    testing::TempFolder folder;
    std::unique_ptr<VisualBoard> board;
    std::array<int, SkinsSize> savedSkins = Skins;

    void SetUp() override {
        FillSpriteTables();
        Random::Seed(1);
        effectsOverlay = &effects;
        sound.Init(&window.Headless().Audio(), true);
        sound.LoadWav(ZarnikFieldVisual::PlaceSound, folder.Write("0.wav", testing::MakeWave(PlaceWave)));
        sound.LoadWav(ZarnikFieldVisual::BurstSound, folder.Write("6.wav", testing::MakeWave(BurstWave)));
        screenSound = &sound;
        screen.drawMode = 0;
        Skins = {0, 1, 2, 3, 4, 5};
        board = std::make_unique<VisualBoard>(owner, screen);
    }
    void TearDown() override {
        board.reset();
        effectsOverlay = nullptr;
        screenSound = nullptr;
        Skins = savedSkins;
        ClearSpriteTables();
    }

    ZarnikFieldVisual& View() { return board->Visual(); }

    // Times the effect was started.
    int Sounds(int waveMs) {
        int starts = 0;
        for (const auto& buffer : window.Headless().HeadlessAudioSystem().Buffers())
            if (buffer->size == static_cast<uint32_t>(waveMs) * 16)
                starts += static_cast<int>(buffer->starts.size());
        return starts;
    }
    int HeartsShown() const {
        int n = 0;
        for (const auto& clip : screen.clips) n += dynamic_cast<const ABall*>(clip.get()) != nullptr;
        return n;
    }
    // A new board of `rows` that has finished appearing; the game waits for a click.
    void ReadyBoard(const std::vector<std::string>& rows) {
        owner.draws = DrawsOf(rows);
        owner.state = GameState::filling;
        board->NewBoard(false);
        for (int t = 0; t < 100 && owner.state == GameState::filling; ++t) View().Tick();
        ASSERT_EQ(owner.state, GameState::awaitingClick);
        owner.calls.clear();
    }
    // Ticks the view and the screen together, as the game does, until the owner's state is
    // `until` or `limit` ticks passed; returns the ticks taken.
    int Play(GameState until, int limit = 2000) {
        int t = 0;
        for (; t < limit && owner.state != until; ++t) {
            View().Tick();
            screen.Tick(window.tickPeriod);
        }
        return t;
    }
};

}  // namespace rubello::testkit
