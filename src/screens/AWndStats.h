// The player's statistics per level, a page opened from the top ten screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/OKillWindowButton.h"
#include "persistence/game_statistics.h"
#include "widgets/OClipButton.h"

namespace rubello {

class TScoresTable;

// One of the player's best games of a level, as the page lists it.
struct StatsRecord {
    int rank = 0;  // 1 for the best
    int score = 0;
    std::string name;
    std::string date;  // as stored: day-month-year
};

// `statsScreen`: the size of the top ten and opened over it. Its background carries the level
// headings and the row labels; the figures are read from the configuration tree at every
// `Open` and drawn into one see-through table sprite, so the page always shows the counts as
// they stand. Under them, the best games of each level from the main screen's table, with
// rank, score, name and date.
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
    static constexpr int TableY = 100;
    static constexpr int RowPitch = 34;
    static constexpr int RowHeight = 26;
    static constexpr int TableWidth = 328;
    static constexpr int TableHeight = RowPitch * (FigureCount - 1) + RowHeight;
    // Where each level's figures end, in the table sprite.
    static constexpr std::array<int, StatisticsLevels> ColumnRight = {191, 256, 321};
    static constexpr int ColumnWidth = 62;
    // The records sprite: per level its best games, one line each.
    static constexpr int RecordsPerLevel = 3;
    static constexpr int RecordsX = 14;
    static constexpr int RecordsY = 322;
    static constexpr int RecordPitch = 14;
    static constexpr int RecordsWidth = 328;
    static constexpr int RecordsHeight = RecordPitch * RecordsPerLevel * StatisticsLevels;
    static constexpr int RecordNameLength = 12;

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
    // The best `count` games of `level` in `table`, best first (the latest of equal scores
    // first, as the top ten lists them).
    static std::vector<StatsRecord> Records(const TScoresTable& table, int level, int count);

    OClipButton* closeButton = nullptr;
    // Owned by the scene while the page is open; null while it is closed.
    OClip* table = nullptr;
    // Owned by the scene while the page is open; null while it is closed.
    OClip* records = nullptr;

private:
    void FillTable();
    void FillRecords();
    void RemoveTable();
};

}  // namespace rubello
