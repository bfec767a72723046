// The main screen's presenter: the frame it adds and removes, the level name, the score
// digits, the banner, and what it passes on to the screen, the window and the result screen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "board_view/ZarnikScreenPresenter.h"
#include "game/Zarnik.h"
#include "view_fixture.h"

namespace rubello {
namespace {

// `resultScreens` counts calls to the result-screen callback passed to the presenter.
struct Presenter : testkit::ViewFixture {
    int resultScreens = 0;

    void SetUp() override {
        ViewFixture::SetUp();
        testkit::FillScreenTables();
    }
    void TearDown() override {
        ViewFixture::TearDown();
        testkit::ClearScreenTables();
    }
};

TEST_F(Presenter, AddsTheFrameAndTheScoreAndRemovesAllItAdded) {
    {
        ZarnikScreenPresenter presenter(screen, [] {});
        // Each decoration is recognised by its pixel at (0, 0), compared with the source clip's,
        // along with its position and depth.
        struct Expected {
            const std::vector<std::unique_ptr<OClip>>* table;
            int n, x, y;
            double z;
        } expected[] = {{&mainClips, 0, 547, 0, 10000},
                        {&mainClips, 1, 0, 20, 10000},
                        {&mainClips, 2, 0, 0, 10000},
                        {&mainClips, 3, 0, 538, 9999},
                        {&rubello::clips, 6, 590, 330, 100}};
        for (size_t k = 0; k < std::size(expected); ++k) {
            const OClip* clip = presenter.decorations[k];
            ASSERT_NE(clip, nullptr) << k;
            EXPECT_EQ(clip->frames[0]->GetPixel(0, 0),
                      (*expected[k].table)[expected[k].n]->frames[0]->GetPixel(0, 0));
            EXPECT_EQ(clip->x, expected[k].x) << k;
            EXPECT_EQ(clip->y, expected[k].y) << k;
            EXPECT_EQ(clip->z, expected[k].z) << k;
        }
        ASSERT_NE(presenter.scoreCounter, nullptr);
        EXPECT_TRUE(presenter.scoreCounter->digits[0]->visible) << "a fresh counter shows 0";

        // For the fixture's board, MakeBoardView returns a ZarnikFieldVisual.
        auto view = presenter.MakeBoardView(*board);
        ASSERT_NE(dynamic_cast<ZarnikFieldVisual*>(view.get()), nullptr);
        presenter.ShowLevel(2);
        presenter.ShowBanner(true, 100, 200);
        presenter.ShowScore(1234, false);
        // The screen holds more than 5 decorations, 9 digits and the 6 glyphs of the level name.
        // The banner and any hearts add to that.
        EXPECT_GT(screen.clips.size(), 5u + 9u + 6u);
    }
    EXPECT_EQ(HeartsShown(), 0);
    EXPECT_TRUE(screen.clips.empty()) << "decorations, digits, label and banner all gone";
}

TEST_F(Presenter, ShowsTheLevelNameRisingOverItsPlace) {
    auto presenter = std::make_unique<ZarnikScreenPresenter>(screen, [] {});
    for (int level : {0, 1, 2}) {
        presenter->ShowLevel(level);
        // Levels 0 to 2 index this table of names, each six letters long, so each name makes six
        // glyphs.
        const char* name = std::array{"Novice", "Expert", "Master"}[level];
        EXPECT_EQ(presenter->levelLabel.text, name);
        EXPECT_EQ(presenter->levelLabel.glyphs.size(), 6u);
        EXPECT_EQ(presenter->levelLabel.x, 600);
        EXPECT_EQ(presenter->levelLabel.y, 507);
        // Every glyph starts 250 above the label, at y = 257, and flies down to it.
        for (const ABallStr* glyph : presenter->levelLabel.glyphs) EXPECT_EQ(glyph->startY, 507 - 250);
    }
    presenter->ShowLevel(3);
    EXPECT_TRUE(presenter->levelLabel.glyphs.empty()) << "no name for a level outside the table";
}

TEST_F(Presenter, ScoreShowsTotalsAndResetsHideTheDigits) {
    auto presenter = std::make_unique<ZarnikScreenPresenter>(screen, [] {});
    ScoreBall& counter = *presenter->scoreCounter;
    // Reads digits 8 down to 0, so the most significant digit comes first. Hidden digits are
    // skipped, so leading zeros never appear.
    auto shown = [&counter] {
        std::string out;
        for (int i = 8; i >= 0; --i)
            if (counter.digits[i]->visible) out += static_cast<char>('0' + counter.digits[i]->currentFrame);
        return out;
    };
    presenter->ShowScore(130, false);
    EXPECT_EQ(shown(), "130");
    ABallStr* units = counter.digits[0];
    // Marking the units digit as landed shows whether a later update sends it flying again.
    units->landed = true;
    presenter->ShowScore(160, false);
    EXPECT_EQ(shown(), "160");
    EXPECT_TRUE(units->landed) << "a digit already shown does not fly in again";

    presenter->ShowScore(320, true);
    EXPECT_EQ(shown(), "320");
    EXPECT_FALSE(units->landed) << "after a reset every digit flies in again";
    presenter->ShowScore(0, true);
    EXPECT_EQ(shown(), "0");
    // A negative total shows as 0.
    presenter->ShowScore(-5, true);
    EXPECT_EQ(shown(), "0");
}

TEST_F(Presenter, BannerComesAndGoesOnceAndTakesItsLevel) {
    auto presenter = std::make_unique<ZarnikScreenPresenter>(screen, [] {});
    const size_t before = screen.clips.size();
    presenter->ShowBanner(true, 130, 228);
    // A second ShowBanner(true) adds no clip and keeps the first position, (130, 228).
    presenter->ShowBanner(true, 0, 0);
    ASSERT_EQ(screen.clips.size(), before + 1);
    ASSERT_NE(presenter->banner, nullptr);
    // The banner is a copy of clip 14, recognised by its pixel at (0, 0).
    EXPECT_EQ(presenter->banner->frames[0]->GetPixel(0, 0), rubello::clips[14]->frames[0]->GetPixel(0, 0));
    EXPECT_EQ(presenter->banner->x, 130);
    EXPECT_EQ(presenter->banner->y, 228);
    EXPECT_EQ(presenter->banner->z, -1);
    presenter->SetBannerLevel(120);
    EXPECT_EQ(presenter->banner->level, 120);
    presenter->ShowBanner(false, 0, 0);
    // Hiding twice is allowed, and the screen is back to its earlier count.
    presenter->ShowBanner(false, 0, 0);
    EXPECT_EQ(presenter->banner, nullptr);
    EXPECT_EQ(screen.clips.size(), before);
    presenter->SetBannerLevel(50);  // nothing to change
}

TEST_F(Presenter, PassesOnPointerSoundTicksAndTheResultScreen) {
    auto presenter = std::make_unique<ZarnikScreenPresenter>(screen, [this] { ++resultScreens; });
    // PointerPosition reports the window's cursor, here set through the headless window.
    window.Headless().SetCursorPos(321, 123);
    int x = 0, y = 0;
    presenter->PointerPosition(x, y);
    EXPECT_EQ(x, 321);
    EXPECT_EQ(y, 123);

    presenter->PlayGameOver();
    presenter->PlayGameOver();
    EXPECT_EQ(Sounds(BurstWave), 2) << "effect 6, restarted";

    // OpenResultScreen calls the callback given to the presenter, once per call.
    presenter->OpenResultScreen();
    EXPECT_EQ(resultScreens, 1);

    ABallStr* units = presenter->scoreCounter->digits[0];
    // TickScreen ticks the whole screen, so the flying units digit advances.
    const int flown = units->elapsed;
    presenter->TickScreen(40);
    EXPECT_GT(units->elapsed, flown) << "the screen's tick moves the digits";
}

// A doubled score flares beside the score with its sound, and the flare ends by itself while
// the screen goes on.
TEST_F(Presenter, ADoubledScoreFlaresBrieflyWithItsSound) {
    constexpr int ChordWave = 200;
    // The chord's wave is loaded as DoubledSound, so playing it shows up under ChordWave in the
    // sound count.
    sound.LoadWav(ZarnikScreenPresenter::DoubledSound, folder.Write("9.wav", testing::MakeWave(ChordWave)));
    auto presenter = std::make_unique<ZarnikScreenPresenter>(screen, [] {});
    const size_t before = screen.clips.size();
    presenter->ShowScoreDoubled();
    EXPECT_EQ(Sounds(ChordWave), 1);
    ASSERT_EQ(screen.clips.size(), before + 1);
    const OClip& flare = *screen.clips.back();
    EXPECT_EQ(flare.x, ZarnikScreenPresenter::DoubledX);
    EXPECT_LT(flare.z, ZarnikScreenPresenter::BannerDepth) << "over the panel's sprites";
    // Ticking to 20 ms short of DoubledMs leaves the flare in place, above its start. Forty ms
    // more takes it past DoubledMs, and it removes itself.
    for (int t = 0; t < ZarnikScreenPresenter::DoubledMs - 20; t += 10) screen.Tick(10);
    EXPECT_EQ(screen.clips.size(), before + 1) << "still flaring";
    EXPECT_LT(screen.clips.back()->y, ZarnikScreenPresenter::DoubledY) << "rising";
    for (int t = 0; t < 40; t += 10) screen.Tick(10);
    EXPECT_EQ(screen.clips.size(), before) << "gone by itself";
}

// A real game on the screen: its board appears through the view, a click plays a whole move,
// the score digits follow the game, and the game's end leaves the screen empty.
struct GameOnScreen : Presenter {
    // The level is captured when the fixture is built, before SetUp sets it to 0, and is put back
    // in TearDown.
    int savedLevel = Level;

    void SetUp() override {
        Presenter::SetUp();
        setenv("RUBELLO_HOME", folder.path.c_str(), 1);
        Level = 0;
    }
    void TearDown() override {
        Level = savedLevel;
        unsetenv("RUBELLO_HOME");
        Presenter::TearDown();
    }
    // Ticks as the main window does until the game waits for a click; returns the ticks.
    int PlayUntilWaiting(Zarnik& game) {
        int t = 0;
        // The game ticks before the screen at the window's tick period, and the loop stops after
        // 3000 ticks. The returned count lets a test check how long a phase took.
        for (; t < 3000 && game.State() != GameState::awaitingClick; ++t) {
            game.Tick(window.tickPeriod);
            screen.Tick(window.tickPeriod);
        }
        return t;
    }
    std::string Shown(const ZarnikScreenPresenter& presenter) {
        std::string out;
        for (int i = 8; i >= 0; --i) {
            const ABallStr* digit = presenter.scoreCounter->digits[i];
            if (digit->visible) out += static_cast<char>('0' + digit->currentFrame);
        }
        return out;
    }
};

TEST_F(GameOnScreen, MovesPlayThroughTheViewAndTheScoreFollows) {
    auto owned = std::make_unique<ZarnikScreenPresenter>(screen, [] {});
    ZarnikScreenPresenter& presenter = *owned;
    auto game = std::make_unique<Zarnik>(std::move(owned), BoardType::squares);
    board.reset();  // the fixture's own board is not part of this game
    ASSERT_TRUE(game->NewGame(false));
    // With Level 0, a new game takes exactly 57 ticks to reach awaitingClick.
    EXPECT_EQ(PlayUntilWaiting(*game), 57);
    const auto& view = static_cast<const ZarnikFieldVisual&>(*game->Field()->View());
    testkit::ExpectHeartsMatchCells(view, game->Field()->Cells());
    EXPECT_EQ(presenter.levelLabel.text, "Novice");

    for (int move = 0; move < 3; ++move) {
        int cell = 0;
        while (cell < BoardCells && !game->AcceptsClick(testing::PixelX(cell), testing::PixelY(cell))) ++cell;
        ASSERT_LT(cell, BoardCells);
        const int before = game->Score();
        game->OnClick(testing::PixelX(cell), testing::PixelY(cell));
        const int n = game->HeartsBurst();
        ASSERT_GE(n, 2);
        EXPECT_GT(PlayUntilWaiting(*game), 0);
        ASSERT_EQ(game->State(), GameState::awaitingClick);
        // A burst of n hearts scores 5 × n × (n + 1). For example, 3 hearts add 60 and 4 hearts
        // add 100.
        EXPECT_EQ(game->Score(), before + 5 * n * (n + 1)) << "no colour can vanish this early";
        EXPECT_EQ(Shown(presenter), std::to_string(game->Score()));
        testkit::ExpectHeartsMatchCells(view, game->Field()->Cells());
    }
    game.reset();
    // Destroying the game destroys the presenter it owns, and that empties the screen.
    EXPECT_TRUE(screen.clips.empty());
}

TEST_F(GameOnScreen, BannerHidesTheHeartsAndHoldsTheAnimation) {
    auto owned = std::make_unique<ZarnikScreenPresenter>(screen, [] {});
    ZarnikScreenPresenter& presenter = *owned;
    auto game = std::make_unique<Zarnik>(std::move(owned), BoardType::squares);
    board.reset();
    ASSERT_TRUE(game->NewGame(false));
    // Nine ticks of the game alone show 50 hearts.
    for (int t = 0; t < 9; ++t) game->Tick(window.tickPeriod);
    const int appeared = HeartsShown();
    ASSERT_EQ(appeared, 50);

    game->ShowBanner(true);
    ASSERT_NE(presenter.banner, nullptr);
    // The game places the banner at (129, 226), centred on the board.
    EXPECT_EQ(presenter.banner->x, 129) << "centred on the board";
    EXPECT_EQ(presenter.banner->y, 226);
    const auto& view = static_cast<const ZarnikFieldVisual&>(*game->Field()->View());
    // While the banner is up, every heart is either absent or hidden.
    for (const ABall* heart : view.heartSprites) EXPECT_TRUE(!heart || !heart->visible);
    for (int t = 0; t < 10; ++t) game->Tick(window.tickPeriod);
    // The count of hearts shown does not change over ten ticks, so the appear animation is held.
    EXPECT_EQ(HeartsShown(), appeared) << "no animation while the banner is up";
    EXPECT_GT(presenter.banner->level, 0) << "the banner pulses";

    game->ShowBanner(false);
    EXPECT_EQ(presenter.banner, nullptr);
    // Taking the banner down shows every existing heart again.
    for (const ABall* heart : view.heartSprites) EXPECT_TRUE(!heart || heart->visible);
    game->Tick(window.tickPeriod);
    game->Tick(window.tickPeriod);
    // Two more ticks show ten more hearts, so the held animation carries on from where it stopped.
    EXPECT_EQ(HeartsShown(), appeared + 10);
}

}  // namespace
}  // namespace rubello
