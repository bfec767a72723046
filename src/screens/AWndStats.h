// The player's statistics per level, a page opened from the top ten screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/OKillWindowButton.h"
#include "persistence/game_statistics.h"
#include "widgets/OClipButton.h"

namespace rubello {

// `statsScreen`: the size of the top ten and opened over it. Its background carries the level
// headings and the row labels; the figures are read from the configuration tree at every
// `Open` and drawn into one see-through table sprite, so the page always shows the counts as
// they stand.
class AWndStats : public OKillWindowButton {
public:
    static constexpr int BackgroundClip = 34;
    static constexpr int CloseClip = 12;
    static constexpr int CloseId = 10;
    static constexpr int CloseX = 134;
    static constexpr int CloseY = 460;
    // The table sprite: six rows of figures, one column per level.
    static constexpr int FigureCount = 6;
    static constexpr int TableX = 14;
    static constexpr int TableY = 104;
    static constexpr int RowPitch = 46;
    static constexpr int RowHeight = 34;
    static constexpr int TableWidth = 328;
    static constexpr int TableHeight = RowPitch * (FigureCount - 1) + RowHeight;
    // Where each level's figures end, in the table sprite.
    static constexpr std::array<int, StatisticsLevels> ColumnRight = {191, 256, 321};
    static constexpr int ColumnWidth = 62;

    AWndStats(OWindow* window, int x, int y, int width, int height);

    // Adds the background and the close button; start-up runs it once.
    void Init();
    // Enter and Escape close the page.
    int OnKeyUp(int virtualKey, int modifiers) override;
    void Open(OEngine** slot) override;
    void Close(int result) override;
    void OnButton(OClip* button) override;

    // A figure as the page writes it, at most six characters below 10^9: in full below a million,
    // then in millions cut to one decimal ("12.3M"), from a hundred million in whole millions.
    static std::string FigureText(int64_t value);
    // Games started, finished, cleared, best score, average score and hearts burst of `stats`.
    static std::array<int64_t, FigureCount> Figures(const LevelStatistics& stats);

    OClipButton* closeButton = nullptr;
    // Owned by the scene while the page is open; null while it is closed.
    OClip* table = nullptr;

private:
    void FillTable();
    void RemoveTable();
};

}  // namespace rubello
