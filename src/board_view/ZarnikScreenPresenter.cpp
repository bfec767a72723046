// The main game screen's side of a game.
#include "board_view/ZarnikScreenPresenter.h"

#include <utility>

#include "board_view/BoardCursor.h"
#include "board_view/ZarnikFieldVisual.h"
#include "engine/EffectsOverlay.h"
#include "engine/OKillWindowButton.h"
#include "engine/engine_tables.h"
#include "platform/OWindow.h"

namespace rubello {

namespace {

struct Decoration {
    const std::vector<std::unique_ptr<OClip>>& table;
    int clip;
    int x, y;
    double z;
};

// The frame around the board and the panel, in the order the game adds them.
const Decoration Decorations[] = {
    {mainClips, 0, 547, 0, 10000}, {mainClips, 1, 0, 20, 10000}, {mainClips, 2, 0, 0, 10000},
    {mainClips, 3, 0, 538, 9999},  {clips, 6, 590, 330, 100},
};

const char* const LevelNames[] = {"Novice", "Expert", "Master"};

}  // namespace

ZarnikScreenPresenter::ZarnikScreenPresenter(OEngine& screen, std::function<void()> openResultScreen,
                                             BoardCursor* cursor)
    : screen(screen), openResultScreen(std::move(openResultScreen)), cursor(cursor) {
    for (size_t n = 0; n < decorations.size(); ++n) {
        const Decoration& d = Decorations[n];
        decorations[n] = AddClipCopy(&screen, TableEntry(d.table, d.clip), d.x, d.y, d.z);
    }
    scoreCounter = std::make_unique<ScoreBall>(screen);
}

ZarnikScreenPresenter::~ZarnikScreenPresenter() {
    ShowBanner(false, 0, 0);
    levelLabel.Clear();
    scoreCounter.reset();
    for (OClip*& decoration : decorations) {
        if (decoration) screen.RemoveClip(decoration, true);
        decoration = nullptr;
    }
}

std::unique_ptr<ZarnikFieldView> ZarnikScreenPresenter::MakeBoardView(ZarnikField& board) {
    return std::make_unique<ZarnikFieldVisual>(screen, board);
}

void ZarnikScreenPresenter::ShowLevel(int level) {
    levelLabel.Clear();
    if (level >= 0 && level < static_cast<int>(std::size(LevelNames)))
        levelLabel.Show(&screen, LevelX, LevelY, LevelNames[level], LevelRise);
}

void ZarnikScreenPresenter::ShowScore(int total, bool reset) {
    if (reset) scoreCounter->Reset();
    // The counter shows a score that only grows; a negative one shows as 0.
    const int shown = total < 0 ? 0 : total;
    if (shown != scoreCounter->Total() || !reset) scoreCounter->Add(shown - scoreCounter->Total());
}

void ZarnikScreenPresenter::ShowBanner(bool show, int x, int y) {
    if (show && !banner) {
        banner = AddClipCopy(&screen, TableEntry(clips, BannerClip), x, y, BannerDepth);
    } else if (!show && banner) {
        screen.RemoveClip(banner, true);
        banner = nullptr;
    }
}

void ZarnikScreenPresenter::SetBannerLevel(int level) {
    if (banner) banner->SetLevel(level);
}

void ZarnikScreenPresenter::TickScreen(int elapsed) { screen.Tick(elapsed); }

void ZarnikScreenPresenter::Redraw() { screen.Redraw(); }

void ZarnikScreenPresenter::PointerPosition(int& x, int& y) const {
    x = y = 0;
    if (cursor) {
        cursor->HoverPoint(x, y);
        return;
    }
    if (screen.window) screen.window->GetCursorClientPos(x, y);
}

void ZarnikScreenPresenter::PlayGameOver() { PlayScreenSound(GameOverSound, true); }

void ZarnikScreenPresenter::OpenResultScreen() {
    if (openResultScreen) openResultScreen();
}

}  // namespace rubello
