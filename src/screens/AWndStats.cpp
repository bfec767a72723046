// The statistics page: the six figures of each level, right-aligned under the level headings.
#include "screens/AWndStats.h"

#include <algorithm>

#include "engine/engine_tables.h"
#include "persistence/OConfig.h"
#include "persistence/TScoresTable.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/level_name.h"
#include "screens/list_text.h"
#include "screens/screens.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
constexpr int BackgroundDepth = 100;
constexpr int TableDepth = -1;
constexpr int64_t Million = 1'000'000;
constexpr int64_t TenthOfAMillion = 100'000;
constexpr int64_t TenthsShownBelow = 100 * Million;
constexpr int FigureFontSize = 12;
constexpr char FigureFace[] = "Arial";
constexpr int RecordFontSize = 11;
// Columns of a record line: level name, rank, score (right-aligned), name, date (right-aligned).
constexpr int LevelLeft = 0;
constexpr int RankLeft = 56;
constexpr int ScoreRight = 142;
constexpr int NameLeft = 154;
constexpr int DateRight = 326;
constexpr char NoRecords[] = "no games yet";

// A width that cannot be measured counts as 0, so that text starts at its right edge.
int TextWidth(OBitmap& surface, const std::string& text) {
    int w = 0, h = 0;
    return surface.MeasureText(text, w, h) ? w : 0;
}
}  // namespace

AWndStats::AWndStats(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndStats::Init() {
    AddClipCopy(this, TableEntry(rubello::clips, BackgroundClip), 0, 0, BackgroundDepth);
    closeButton = AddButton(this, TableEntry(buttonClips, CloseClip), CloseX, CloseY, 0);
    if (closeButton) closeButton->id = CloseId;
}

std::string AWndStats::FigureText(int64_t value) {
    // For example, 999999 stays "999999". 12345678 gives 123 tenths and "12.3M", because the
    // division cuts and does not round. 250000000 gives "250M".
    if (value < Million) return std::to_string(value);
    if (value >= TenthsShownBelow) return std::to_string(value / Million) + "M";
    const int64_t tenths = value / TenthOfAMillion;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "M";
}

std::array<int64_t, AWndStats::FigureCount> AWndStats::Figures(const LevelStatistics& s) {
    return {s.gamesStarted, s.gamesFinished, s.boardsCleared, s.bestScore, s.AverageScore(), s.heartsBurst};
}

// The rank is the position in the order Best returns, plus 1. The score is the entry's key.
std::vector<StatsRecord> AWndStats::Records(const TScoresTable& scores, int level, int count) {
    std::vector<StatsRecord> best;
    for (const TScoresTable::Entry* entry : scores.Best(std::to_string(level), count))
        best.push_back({static_cast<int>(best.size()) + 1, entry->first, entry->second.name, entry->second.date});
    return best;
}

void AWndStats::Open(OEngine** slot) {
    // The old sprites go first, so the figures and records are read afresh at every Open and never
    // stack.
    RemoveTable();
    FillTable();
    FillRecords();
    Redraw();
    OKillWindowButton::Open(slot);
}

void AWndStats::FillTable() {
    table = AddTextSprite(this, TableX, TableY, TableDepth, TableWidth, TableHeight);
    if (!table || table->frames.empty()) return;
    OBitmap& surface = *table->frames[0];
    currentFont = ListFont(FigureFontSize, FigureFace);
    for (int level = 0; level < StatisticsLevels; ++level) {
        const auto figures = Figures(ReadLevelStatistics(config, level));
        for (int row = 0; row < FigureCount; ++row) {
            const std::string text = FigureText(figures[row]);
            int w = 0, h = 0;
            // A figure that cannot be measured is skipped.
            if (!surface.MeasureText(text, w, h)) continue;
            // Each figure is right-aligned at its level's column end. `std::max` stops a wide
            // figure from starting left of right - 62: a 70-pixel figure in level 0 starts at 129,
            // not 121. Each figure is centred vertically in its 26-pixel row.
            const int right = ColumnRight[level];
            surface.DrawText(text, std::max(right - w, right - ColumnWidth),
                             RowPitch * row + (RowHeight - h) / 2);
        }
    }
}

void AWndStats::FillRecords() {
    records = AddTextSprite(this, RecordsX, RecordsY, TableDepth, RecordsWidth, RecordsHeight);
    // Without the main screen the records sprite stays added but blank.
    if (!records || records->frames.empty() || !mainScreen) return;
    OBitmap& surface = *records->frames[0];
    currentFont = ListFont(RecordFontSize, FigureFace);
    for (int level = 0; level < StatisticsLevels; ++level) {
        // Each level takes three 14-pixel lines, so level 1 starts at 42. The level name and the
        // "no games yet" text share that first line.
        const int top = RecordPitch * RecordsPerLevel * level;
        surface.DrawText(LevelNames[level], LevelLeft, top);
        const auto best = Records(mainScreen->scores, level, RecordsPerLevel);
        if (best.empty()) surface.DrawText(NoRecords, RankLeft, top);
        for (const StatsRecord& record : best) {
            const int y = top + RecordPitch * (record.rank - 1);
            surface.DrawText(std::to_string(record.rank) + ".", RankLeft, y);
            const std::string score = std::to_string(record.score);
            surface.DrawText(score, ScoreRight - TextWidth(surface, score), y);
            // Names are cut to their first 12 characters so they end before the date column.
            surface.DrawText(record.name.substr(0, RecordNameLength), NameLeft, y);
            surface.DrawText(record.date, DateRight - TextWidth(surface, record.date), y);
        }
    }
}

void AWndStats::RemoveTable() {
    if (table) RemoveClip(table, true);
    table = nullptr;
    if (records) RemoveClip(records, true);
    records = nullptr;
}

void AWndStats::Close(int result) {
    // Both sprites go with the page, leaving their fields null while it is closed.
    RemoveTable();
    OKillWindowButton::Close(result);
}

int AWndStats::OnKeyUp(int key, int) {
    // Only Enter and Escape close the page, but every key returns 0.
    if (key == VkReturn || key == VkEscape) Close(0);
    return 0;
}

void AWndStats::OnButton(OClip* button) {
    if (button && button == closeButton) Close(0);
}

}  // namespace rubello
