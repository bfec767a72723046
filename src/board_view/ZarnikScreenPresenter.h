// What a game shows on the main game screen: the frame, the board's view, the level name,
// the score digits and the banner.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board_view/ScoreBall.h"
#include "common/Rect.h"
#include "game/ZarnikPresenter.h"
#include "widgets/AStringB.h"

namespace rubello {

class BoardCursor;
class OClip;
class OEngine;

// Adds the frame decorations when created and removes everything it added when destroyed;
// the screen must outlive it. The result screen lives above this folder, so the main screen
// hands in how to open it. With a keyboard cursor (owned by the screen, outliving the
// presenter) the hovered group is the cursor's while the keys were used last.
class ZarnikScreenPresenter : public ZarnikPresenter {
public:
    static constexpr int LevelX = 600;
    static constexpr int LevelY = 507;
    static constexpr int LevelRise = 250;
    static constexpr int BannerClip = 14;
    static constexpr double BannerDepth = -1.0;
    static constexpr int GameOverSound = 6;
    // The flare of a doubled score: "×2" growing over the score's right end while it rises and
    // fades, with a chord.
    static constexpr int DoubledSound = 9;
    static constexpr int DoubledX = 735;
    static constexpr int DoubledY = 440;
    static constexpr int DoubledMs = 1200;
    static constexpr double DoubledDepth = -111112.0;
    // The deal's line: small text whose left end stands at (DealX, DealY), in the free band of
    // the panel between the options button and the new-game button.
    static constexpr int DealX = 590;
    static constexpr int DealY = 83;
    static constexpr int DealWidth = 190;
    static constexpr int DealHeight = 18;
    static constexpr double DealDepth = 60.0;
    static constexpr int DealColour = 0x3131BA;
    static constexpr int DealSize = 9;

    ZarnikScreenPresenter(OEngine& screen, std::function<void()> openResultScreen, BoardCursor* cursor = nullptr);
    ~ZarnikScreenPresenter() override;
    ZarnikScreenPresenter(const ZarnikScreenPresenter&) = delete;
    ZarnikScreenPresenter& operator=(const ZarnikScreenPresenter&) = delete;

    std::unique_ptr<ZarnikFieldView> MakeBoardView(ZarnikField& board) override;
    void ShowLevel(int level) override;
    void ShowDeal(const std::optional<DealRecord>& deal) override;
    // What the deal's line says: "Deal 4242", "Daily deal 2026-12-17", or "" when none shows.
    const std::string& DealText() const { return dealText; }
    // The line's area on the screen while it shows; empty otherwise.
    Rect DealArea() const;
    void ShowScore(int total, bool reset) override;
    void ShowBanner(bool show, int x, int y) override;
    void SetBannerLevel(int level) override;
    void TickScreen(int elapsed) override;
    void Redraw() override;
    void PointerPosition(int& x, int& y) const override;
    void ShowScoreDoubled() override;
    void PlayGameOver() override;
    void OpenResultScreen() override;

    OEngine& screen;
    std::array<OClip*, 5> decorations{};
    AStringB levelLabel;
    std::unique_ptr<ScoreBall> scoreCounter;
    OClip* banner = nullptr;
    OClip* dealLine = nullptr;

private:
    void RemoveDealLine();

    std::string dealText;
    std::function<void()> openResultScreen;
    BoardCursor* cursor;
};

}  // namespace rubello
