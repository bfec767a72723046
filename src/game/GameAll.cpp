// The base of every game: banner pulse and the operations no game overrides.
#include "game/GameAll.h"

#include "common/due_time.h"

namespace rubello {

namespace {

// Milliseconds since the banner's last pulse step; one banner is shown at a time.
int bannerPulseClock = 0;
// A pulse step happens only once the clock has gone past this period; Tick compares with <=, so at
// least 26 ms of accumulated ticks are needed.
constexpr int BannerPulsePeriod = 25;
constexpr int BannerPulseStep = 10;

}  // namespace

GameAll::GameAll(std::unique_ptr<ZarnikPresenter> presenter)
    : presenter(std::move(presenter)), store(std::make_unique<SaveReplay>()) {}

GameAll::~GameAll() = default;

void GameAll::Restart() { NewGame(false); }

int GameAll::OnKeyDown(int, int) { return 0; }

// The banner's level bounces between 0 and 255 in steps of 10. For example, 250 rising gives 260,
// which becomes 255 and turns downward. 5 falling gives -5, which becomes 0 and turns upward.
void GameAll::Tick(int elapsed) {
    if (!bannerShown) return;
    bannerPulseClock += elapsed;
    if (bannerPulseClock <= BannerPulsePeriod) return;
    bannerPulseClock = 0;
    bannerAlpha += BannerPulseStep * bannerStep;
    if (bannerAlpha >= 256) {
        bannerAlpha = 255;
        bannerStep = -1;
    } else if (bannerAlpha < 0) {
        bannerAlpha = 0;
        bannerStep = 1;
    }
    if (presenter) {
        presenter->SetBannerLevel(bannerAlpha);
        presenter->Redraw();
    }
}

int GameAll::NextDueMs() const {
    return bannerShown ? DuePastLimit(bannerPulseClock, BannerPulsePeriod) : NeverDue;
}

void GameAll::OnClipPathDone(int) {}

int GameAll::ClearedColoursBonus() const {
    int bonus = 0;
    // Adds 10000, 20000, ... for each colour no longer in play. For example, 6 colours with 4 left
    // gives 10000 + 20000 = 30000. With none cleared, the loop does not run and the bonus is 0.
    for (int i = 0; i < ColourCount() - coloursLeft; ++i) bonus += (i + 1) * 10000;
    return bonus;
}

bool GameAll::AllColoursCleared() const { return coloursLeft == 0; }

void GameAll::ShowBanner(bool show) {
    // A repeated call with the same state returns here, so the presenter is never told twice.
    if (show == bannerShown) return;
    bannerShown = show;
    if (!presenter) return;
    int x = 0;
    int y = 0;
    BannerOrigin(x, y);
    presenter->ShowBanner(show, x, y);
    presenter->TickScreen(100);
    presenter->Redraw();
}

void GameAll::BannerSize(int& width, int& height) const {
    width = 200;
    height = 25;
}

}  // namespace rubello
