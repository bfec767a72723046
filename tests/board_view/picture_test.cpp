// Pictures of composed scenes made from the real data tree: a board with a highlighted group,
// a game in the middle of a burst and after its move, buttons in their looks, a glyph string landing, a burst
// of pieces and a dialog with its shadow over the main screen. Each test checks a few pixels and leaves a PNG
// to look at; without the data tree they are skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board_view/ABall.h"
#include "board_view/SmallBalls.h"
#include "board_view/ZarnikScreenPresenter.h"
#include "board_view/sprite_fixture.h"
#include "board_view/sprite_tables.h"
#include "common/Random.h"
#include "engine/EffectsOverlay.h"
#include "engine/OKillWindowButton.h"
#include "engine/engine_tables.h"
#include "engine/scene_testkit.h"
#include "game/Zarnik.h"
#include "persistence/settings.h"
#include "widgets/AStringB.h"
#include "temp_folder.h"
#include "widgets/widget_tables.h"

namespace rubello {
namespace {

using testkit::LoadDataClip;
using testkit::TestWindow;

constexpr int ScreenColour = 0xF9E1D6;
constexpr int RestFrame = 9;
constexpr int HighlightFrame = 7;

// Column is cell % BoardColumns and row is cell / BoardColumns, plus half a cell. For example,
// cell 2 × BoardColumns + 3 is column 3, row 2.
int CellCentreX(int cell) { return BoardOriginX + CellSize * (cell % BoardColumns) + CellSize / 2; }
int CellCentreY(int cell) { return BoardOriginY + CellSize * (cell / BoardColumns) + CellSize / 2; }

// A screen whose button handler does nothing, so buttons placed for a picture never act when
// pressed.
class PictureScreen : public OKillWindowButton {
public:
    using OKillWindowButton::OKillWindowButton;
    void OnButton(OClip*) override {}
};

struct Pictures : ::testing::Test {
    TestWindow window{10};
    OEngine* current = nullptr;
    SmallBalls particles;

    // Setting effectsOverlay to `particles` makes bursts started by the game land in this manager,
    // which the tests tick and inspect. Seeding Random with 1 makes boards and bursts repeat from
    // run to run.
    void SetUp() override {
        if (!testkit::LoadRealSpriteTables())
            GTEST_SKIP() << "no data tree under " << RUBELLO_DATA_DIR << ": pictures skipped";
        effectsOverlay = &particles;
        Random::Seed(1);
    }
    // Clears the global tables and the overlay pointer, so that no later test sees this test's
    // sprites or a manager that is about to be destroyed.
    void TearDown() override {
        effectsOverlay = nullptr;
        particles.RemoveAll();
        for (auto* table : {&pieceClips, &mainClips, &rubello::clips}) table->clear();
        heartPrototypes.clear();
        heartDesigns.clear();
        buttonClips.clear();
        alphabetClips.clear();
    }

    // The main screen: background, board frame, a board of hearts of five colours with the
    // largest group highlighted.
    std::unique_ptr<PictureScreen> MainScreen() {
        auto main = std::make_unique<PictureScreen>(&window, 0, 0, 800, 600);
        main->backgroundColour = ScreenColour;
        main->hasDecoration = false;
        main->drawMode = OEngine::DrawDirty;
        // Clip 0 covers the screen at depth 10000 and the four strips sit at 9999. In these tests
        // a smaller z is drawn over a larger one, as the presenter's flare and banner checks show.
        AddClipCopy(main.get(), rubello::clips[0].get(), 0, 0, 10000);
        const int strips[4][2] = {{547, 0}, {0, 20}, {0, 0}, {0, 538}};
        for (int n = 0; n < 4; ++n)
            AddClipCopy(main.get(), mainClips[n].get(), strips[n][0], strips[n][1], 9999);
        int colours[BoardCells];
        // Each cell gets a colour from 0 to 4 from the seeded generator, so the same board appears
        // every run.
        for (int& c : colours) c = Random::Next() % 5;
        // Each candidate is flood-filled again, which costs about cells squared fills. Because the
        // comparison is strict, ties keep the earliest cell.
        int best = 0;
        for (int root = 0; root < BoardCells; ++root)
            if (GroupSize(colours, root) > GroupSize(colours, best)) best = root;
        groupRoot = best;
        for (int i = 0; i < BoardCells; ++i) {
            auto heart = std::make_unique<ABall>(heartPrototypes[colours[i]].get());
            PaintHeartDesign(*heart, colours[i]);
            heart->x = BoardOriginX + CellSize * (i % BoardColumns);
            heart->y = BoardOriginY + CellSize * (i / BoardColumns);
            heart->z = ABall::Depth;
            // The cells of the largest group show HighlightFrame and every other cell rests on
            // RestFrame.
            heart->SetFrame(InGroup(colours, best, i) ? HighlightFrame : RestFrame, -1);
            // The screen owns each heart; `hearts` only keeps pointers to them so that tests can
            // find a cell's sprite.
            hearts[i] = main->AddClip(std::move(heart));
        }
        return main;
    }
    // The cells connected to `root` through cells of its colour.
    static std::vector<int> Group(const int* colours, int root) {
        // A breadth-first fill in which `group` is also the queue: k walks the vector while new
        // neighbours are appended behind it, and `seen` stops any cell from being added twice.
        std::vector<int> group{root};
        std::vector<bool> seen(BoardCells);
        seen[root] = true;
        for (size_t k = 0; k < group.size(); ++k) {
            const int col = group[k] % BoardColumns, row = group[k] / BoardColumns;
            const int next[4][2] = {{col - 1, row}, {col + 1, row}, {col, row - 1}, {col, row + 1}};
            for (auto [nc, nr] : next) {
                const int n = nr * BoardColumns + nc;
                // The bounds test must come before `seen[n]` and `colours[n]`. For column −1 on
                // row r, n is r × BoardColumns − 1, which is the last cell of the row above, so a
                // bad neighbour would join the group across the edge. It would also read outside
                // the array for row −1.
                if (nc < 0 || nc >= BoardColumns || nr < 0 || nr >= BoardRows || seen[n] || colours[n] != colours[root])
                    continue;
                seen[n] = true;
                group.push_back(n);
            }
        }
        return group;
    }
    static size_t GroupSize(const int* colours, int root) { return Group(colours, root).size(); }
    static bool InGroup(const int* colours, int root, int cell) {
        const auto group = Group(colours, root);
        return std::find(group.begin(), group.end(), cell) != group.end();
    }
    ABall* hearts[BoardCells] = {};
    int groupRoot = 0;
};

TEST_F(Pictures, BoardOfRestingHeartsWithAHighlightedGroup) {
    auto main = MainScreen();
    main->Open(&current);
    // Five ticks let the dirty drawing reach the window before the picture is saved.
    for (int t = 0; t < 5; ++t) main->Tick(10);
    testkit::SavePicture(window, "board_highlighted_group");
    EXPECT_EQ(hearts[groupRoot]->currentFrame, HighlightFrame);
    // The centre of the highlighted root shows the heart rather than the plain screen colour.
    EXPECT_NE(window.Shown(CellCentreX(groupRoot), CellCentreY(groupRoot)), ScreenColour);
}

TEST_F(Pictures, GameMidBurstAndAfterItsMove) {
    // RUBELLO_HOME points at a temporary folder, so anything the game saves stays out of the real
    // home. Level is saved here and restored at the end.
    const testing::TempFolder home("rubello-pictures");
    setenv("RUBELLO_HOME", home.path.c_str(), 1);
    const int savedLevel = Level;
    Level = 1;
    PictureScreen main(&window, 0, 0, 800, 600);
    main.backgroundColour = ScreenColour;
    main.hasDecoration = false;
    main.drawMode = OEngine::DrawDirty;
    AddClipCopy(&main, rubello::clips[0].get(), 0, 0, 10000);
    main.Open(&current);
    auto game =
        std::make_unique<Zarnik>(std::make_unique<ZarnikScreenPresenter>(main, [] {}), BoardType::squares);
    // Each tick runs the particles, then the game, then the screen, so pieces and moves are
    // updated before the screen draws them.
    auto tick = [&] {
        particles.Tick(10);
        game->Tick(10);
        main.Tick(10);
    };
    ASSERT_TRUE(game->NewGame(false));
    // A new game first animates its board. The click below is made only once the game is waiting
    // for one.
    for (int t = 0; t < 200 && game->State() != GameState::awaitingClick; ++t) tick();
    ASSERT_EQ(game->State(), GameState::awaitingClick);

    const std::vector<int> cells = game->Field()->Cells();
    int best = 0;
    for (int root = 0; root < BoardCells; ++root)
        if (GroupSize(cells.data(), root) > GroupSize(cells.data(), best)) best = root;
    // Clicking the centre of the largest group must start a burst.
    game->OnClick(CellCentreX(best), CellCentreY(best));
    ASSERT_EQ(game->State(), GameState::bursting);
    // Eight ticks in, the pieces are still flying when the picture is taken.
    for (int t = 0; t < 8; ++t) tick();
    testkit::SavePicture(window, "game_mid_burst");
    EXPECT_FALSE(particles.pieces.empty());

    // The move can take up to 2000 ticks to finish. A further 100 ticks let the last pieces and
    // sprites settle before the second picture.
    for (int t = 0; t < 2000 && game->State() != GameState::awaitingClick; ++t) tick();
    for (int t = 0; t < 100; ++t) tick();
    testkit::SavePicture(window, "game_after_move");
    const auto& after = game->Field()->Cells();
    // Finds the first empty cell, marked −1. If there is none, the distance is BoardCells and the
    // assertion stops the test.
    const int empty = static_cast<int>(std::find(after.begin(), after.end(), -1) - after.begin());
    ASSERT_LT(empty, BoardCells);
    const int ex = CellCentreX(empty), ey = CellCentreY(empty);
    // The background clip sits at (0, 0), so its pixel at the same point is what the window should
    // show through an empty cell.
    EXPECT_EQ(window.Shown(ex, ey), rubello::clips[0]->frames[0]->GetPixel(ex, ey))
        << "an empty cell shows the background";
    EXPECT_GT(game->Score(), 0);
    game.reset();
    Level = savedLevel;
    unsetenv("RUBELLO_HOME");
}

TEST_F(Pictures, ButtonsInTheirThreeLooks) {
    PictureScreen screen(&window, 200, 150, 400, 300);
    screen.backgroundColour = ScreenColour;
    screen.hasDecoration = false;
    // Button clips 8, 9 and 4 fill one row each, and the three columns show looks 0, 1 and 2. The
    // columns are 130 apart and the rows 90 apart.
    const int buttons[] = {8, 9, 4};
    for (int row = 0; row < 3; ++row)
        for (int look = 0; look < 3; ++look) {
            OClipButton* b =
                AddButton(&screen, buttonClips[buttons[row]].get(), 20 + 130 * look, 20 + 90 * row, 0);
            ASSERT_NE(b, nullptr);
            b->SetFrame(0, look);
        }
    screen.Open(&current);
    testkit::SavePicture(window, "buttons_three_looks");
    // The point lies 10 pixels inside the first button, given in window coordinates: the screen's
    // origin plus the button's offset.
    EXPECT_NE(window.Shown(200 + 20 + 10, 150 + 20 + 10), ScreenColour);
}

TEST_F(Pictures, GlyphStringLanding) {
    PictureScreen dialog(&window, 222, 142, 355, 315);
    dialog.backgroundColour = ScreenColour;
    dialog.Open(&current);
    AStringB first(&dialog, -1, 70, "QUIT THE", 80);
    AStringB second(&dialog, -1, 140, "GAME ?", 80);
    // The first picture comes after 600 ms, while the glyphs are still flying. A further 800 ticks
    // give them time to land.
    for (int t = 0; t < 60; ++t) dialog.Tick(10);
    testkit::SavePicture(window, "glyphs_flying");
    for (int t = 0; t < 800; ++t) dialog.Tick(10);
    testkit::SavePicture(window, "glyphs_landed");
    for (ABallStr* g : first.glyphs) EXPECT_TRUE(g->landed);
    for (ABallStr* g : second.glyphs) EXPECT_TRUE(g->landed);
}

TEST_F(Pictures, BurstOfPieces) {
    auto main = MainScreen();
    main->Open(&current);
    for (int i = 0; i < 20; ++i) {
        // Cells 100, 103, … up to 157 each burst into pieces of their own colour aimed at (280,
        // 60), and their hearts are removed from the screen.
        const int cell = 100 + i * 3;
        particles.Spawn(main.get(), static_cast<int>(hearts[cell]->x), static_cast<int>(hearts[cell]->y),
                        hearts[cell]->colour, 0, 280, 60);
        main->RemoveClip(hearts[cell], true);
    }
    // Forty ticks spread the pieces out while many are still alive.
    for (int t = 0; t < 40; ++t) {
        particles.Tick(10);
        main->Tick(10);
    }
    testkit::SavePicture(window, "burst_of_pieces");
    EXPECT_FALSE(particles.pieces.empty());
}

TEST_F(Pictures, DialogWithItsShadowOverTheMainScreen) {
    auto main = MainScreen();
    main->Open(&current);
    main->Tick(10);
    // The dialog opens over the main screen, which is already open and drawn.
    PictureScreen dialog(&window, 272, 142, 355, 315);
    dialog.backgroundColour = ScreenColour;
    AddButton(&dialog, buttonClips[8].get(), 65, 200, 0)->id = 18;
    AddButton(&dialog, buttonClips[9].get(), 205, 200, 0)->id = 19;
    AStringB first(&dialog, -1, 70, "QUIT THE", 80);
    AStringB second(&dialog, -1, 140, "GAME ?", 80);
    dialog.Open(&current);
    // Four hundred ticks let both strings land before the picture.
    for (int t = 0; t < 400; ++t) dialog.Tick(10);
    testkit::SavePicture(window, "dialog_with_shadow");
    EXPECT_TRUE(dialog.decorationAdded);
    // On the row 312 below the dialog's top, a pixel 100 in must differ from one 2 in.
    EXPECT_NE(window.Shown(272 + 100, 142 + 312), window.Shown(272 + 2, 142 + 312)) << "tinted from x = 5";
}

}  // namespace
}  // namespace rubello
