// The main game screen's side of a game.
#include "board_view/ZarnikScreenPresenter.h"

#include <iterator>
#include <utility>

#include "board_view/BoardCursor.h"
#include "board_view/ZarnikFieldVisual.h"
#include "engine/EffectsOverlay.h"
#include "engine/OKillWindowButton.h"
#include "engine/engine_tables.h"
#include "graphics/drawing_styles.h"
#include "platform/OWindow.h"
#include "widgets/text_line.h"

namespace rubello {

namespace {

// Refers to its clip table rather than copying it, so the copy comes from the table as it stands
// when the presenter is built.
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

// Indexed by level; any other level shows no label.
const char* const LevelNames[] = {"Novice", "Expert", "Master"};

// The doubled-score flare: frames of "×2" (Windows-1252) growing to full size and then fading,
// each centred on the sprite's position, which rises slowly.
constexpr char DoubledText[] = "\xD7" "2";
constexpr int DoubledColour = 0xC2185B;
constexpr int DoubledPaper = 0xF9E1D6;
// Twelve frames: the size grows over the first five and then holds.
constexpr int DoubledSizes[] = {14, 20, 26, 32, 36, 38, 38, 38, 38, 38, 38, 38};
// Paired index by index with DoubledSizes; the level stays 0 for the first seven frames and rises
// over the last five.
constexpr int DoubledLevels[] = {0, 0, 0, 0, 0, 0, 0, 40, 90, 140, 190, 230};
// At 100 ms a frame, the twelve frames take 1.2 seconds.
constexpr int DoubledFrameMs = 100;
constexpr double DoubledRise = -0.25;

// Returns null as soon as one frame cannot be rendered, instead of a flare with some frames
// missing.
std::unique_ptr<OClip> MakeDoubledFlare() {
    auto flare = std::make_unique<OClip>();
    FontStyle font;
    font.textColour = DoubledColour;
    font.backgroundColour = DoubledPaper;
    font.flags = FontStyle::Bold;
    font.faceName = "Arial";
    for (size_t i = 0; i < std::size(DoubledSizes); ++i) {
        font.size = DoubledSizes[i];
        auto frame = FittedText(DoubledText, font);
        if (!frame) return nullptr;
        // Example: a frame 40 pixels wide gets offsetX -20, so the sprite's x lands on its middle.
        frame->offsetX = -frame->Width() / 2;
        frame->offsetY = -frame->Height() / 2;
        frame->level = DoubledLevels[i];
        flare->AddFrame(std::move(frame));
    }
    flare->SetFrameCommand(FrameStop, 0, 0, static_cast<int>(std::size(DoubledSizes)) - 1, -1);
    return flare;
}

}  // namespace

ZarnikScreenPresenter::ZarnikScreenPresenter(OEngine& screen, std::function<void()> openResultScreen,
                                             BoardCursor* cursor)
    : screen(screen), openResultScreen(std::move(openResultScreen)), cursor(cursor) {
    // Decorations are added in table order; a failed copy leaves its slot null, which the
    // destructor skips.
    for (size_t n = 0; n < decorations.size(); ++n) {
        const Decoration& d = Decorations[n];
        decorations[n] = AddClipCopy(&screen, TableEntry(d.table, d.clip), d.x, d.y, d.z);
    }
    scoreCounter = std::make_unique<ScoreBall>(screen);
}

ZarnikScreenPresenter::~ZarnikScreenPresenter() {
    // Takes off the banner, the deal line, the level label and the score digits, and then the
    // frame decorations; all of them are clips of `screen`.
    ZarnikScreenPresenter::ShowBanner(false, 0, 0);
    RemoveDealLine();
    levelLabel.Clear();
    scoreCounter.reset();
    for (OClip*& decoration : decorations) {
        if (decoration) screen.RemoveClip(decoration, true);
        decoration = nullptr;
    }
}

// The board view draws on this presenter's screen; the caller owns the view.
std::unique_ptr<ZarnikFieldView> ZarnikScreenPresenter::MakeBoardView(ZarnikField& board) {
    return std::make_unique<ZarnikFieldVisual>(screen, board);
}

void ZarnikScreenPresenter::ShowLevel(int level) {
    // The old label is cleared first, so a level outside the table leaves no label at all.
    levelLabel.Clear();
    if (level >= 0 && level < static_cast<int>(std::size(LevelNames)))
        levelLabel.Show(&screen, LevelX, LevelY, LevelNames[level], LevelRise);
}

void ZarnikScreenPresenter::RemoveDealLine() {
    if (dealLine) screen.RemoveClip(dealLine, true);
    dealLine = nullptr;
}

void ZarnikScreenPresenter::ShowDeal(const std::optional<DealRecord>& deal) {
    RemoveDealLine();
    // Example: deal number 12 gives "Deal 12"; a daily deal uses DateText; no deal gives an empty
    // text and no line.
    dealText = !deal ? "" : deal->daily ? "Daily deal " + DateText(*deal->daily) : "Deal " + std::to_string(deal->number);
    if (dealText.empty()) return;
    // Drawn on the panel's own colour under the line, which then becomes see-through, so the
    // letters' soft edges blend with what they stand on.
    int paper = 0xFFFFFF;
    // The paper colour is read from the first frame of background clip 0, at the line's right edge
    // and half its height; without that frame, the default stays.
    if (const OClip* background = TableEntry(clips, 0); background && !background->frames.empty())
        paper = background->frames[0]->GetPixel(DealX + DealWidth - 1, DealY + DealHeight / 2);
    FontStyle font;
    font.textColour = DealColour;
    font.backgroundColour = paper;
    font.flags = FontStyle::Bold;
    font.size = DealSize;
    auto surface = TextStrip(dealText, font, DealWidth, DealHeight, 0);
    surface->SetColourKey(-1);
    dealLine = AddFrameSprite(screen, std::move(surface), DealX, DealY, DealDepth);
}

Rect ZarnikScreenPresenter::DealArea() const {
    // An empty rectangle when no deal line is shown, so a hit test on it finds nothing.
    if (!dealLine) return {};
    return {DealX, DealY, DealX + DealWidth, DealY + DealHeight};
}

void ZarnikScreenPresenter::ShowScore(int total, bool reset) {
    if (reset) scoreCounter->Reset();
    // The counter shows a score that only grows; a negative one shows as 0.
    const int shown = total < 0 ? 0 : total;
    // Add is called even for a zero difference unless this is a reset, so the digits are shown
    // again; e.g. a counter at 100 given a total of -5 gets Add(-100) and shows 0.
    if (shown != scoreCounter->Total() || !reset) scoreCounter->Add(shown - scoreCounter->Total());
}

void ZarnikScreenPresenter::ShowBanner(bool show, int x, int y) {
    // One banner at most: showing it again keeps its first position and ignores x and y.
    if (show && !banner) {
        banner = AddClipCopy(&screen, TableEntry(clips, BannerClip), x, y, BannerDepth);
    } else if (!show && banner) {
        screen.RemoveClip(banner, true);
        banner = nullptr;
    }
}

void ZarnikScreenPresenter::SetBannerLevel(int level) {
    // Without a banner shown, the level is not stored.
    if (banner) banner->SetLevel(level);
}

void ZarnikScreenPresenter::TickScreen(int elapsed) { screen.Tick(elapsed); }

void ZarnikScreenPresenter::Redraw() { screen.Redraw(); }

void ZarnikScreenPresenter::PointerPosition(int& x, int& y) const {
    // Starts at 0,0; with a cursor the hover point comes from it, which may also hand the lead to
    // a pointer that moved; otherwise the window's pointer is used.
    x = y = 0;
    if (cursor) {
        cursor->HoverPoint(x, y);
        return;
    }
    if (screen.window) screen.window->GetCursorClientPos(x, y);
}

void ZarnikScreenPresenter::ShowScoreDoubled() {
    // The sprite belongs to the screen and ends itself; a new game may come before it does.
    if (OClip* flare = screen.AddClip(MakeDoubledFlare())) {
        flare->x = DoubledX;
        flare->y = DoubledY;
        // The flare lives DoubledMs and ends itself, rising by DoubledRise as it plays.
        flare->z = DoubledDepth;
        flare->vy = DoubledRise;
        flare->lifetime = DoubledMs;
        flare->SetFrameDelay(DoubledFrameMs, -1);
    }
    // The sound plays even when the flare could not be made.
    PlayScreenSound(DoubledSound, true);
}

void ZarnikScreenPresenter::PlayGameOver() { PlayScreenSound(GameOverSound, true); }

void ZarnikScreenPresenter::OpenResultScreen() {
    // Without a callback, nothing opens.
    if (openResultScreen) openResultScreen();
}

}  // namespace rubello
