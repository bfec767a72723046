// The top ten list: one transparent text row per entry of the current level.
#include "screens/AWndTop10.h"

#include <cstdio>
#include <string>

#include "engine/engine_tables.h"
#include "graphics/drawing_styles.h"
#include "persistence/settings.h"
#include "platform/virtual_keys.h"
#include "screens/AMainWindow.h"
#include "screens/AWndClear.h"
#include "screens/AWndStats.h"
#include "screens/level_name.h"
#include "screens/list_text.h"
#include "screens/screens.h"
#include "widgets/OClipButton.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
constexpr int BackgroundClip = 9;
constexpr int BackgroundDepth = 100;
constexpr int CloseClip = 12;
constexpr int ClearClip = 11;
constexpr int LabelX = 150;
constexpr int LabelY = 67;
constexpr int LabelRise = 100;
constexpr int RowDepth = -1;
constexpr int TextLeft = 5;
constexpr int TextTop = 5;
constexpr int ScoreRight = 312;
constexpr int ClearShift = 17;

constexpr int RowFontSize = 15;
constexpr char RowFace[] = "Courier New";
}  // namespace

AWndTop10::AWndTop10(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndTop10::Init() {
    // The background sits at depth 100, behind the rows at depth -1; where no text is written, the
    // row sprites let the background show through.
    AddClipCopy(this, TableEntry(rubello::clips, BackgroundClip), 0, 0, BackgroundDepth);
    // Each id is set only when AddButton returned a button, so a button missing from the table
    // leaves its pointer null.
    closeButton = AddButton(this, TableEntry(buttonClips, CloseClip), 100, 460, 0);
    if (closeButton) closeButton->id = CloseId;
    clearButton = AddButton(this, TableEntry(buttonClips, ClearClip), 200, 468, 0);
    if (clearButton) clearButton->id = ClearId;
    statsButton = AddButton(this, TableEntry(buttonClips, StatsClip), StatsX, StatsY, 0);
    if (statsButton) statsButton->id = StatsId;
}

void AWndTop10::Open(OEngine** slot) {
    levelLabel.Clear();
    levelLabel.Show(this, LabelX, LabelY, CurrentLevelName(), LabelRise);
    // Rows from an earlier Open are removed first, so reopening never stacks a second set of
    // sprites.
    RemoveRows();
    const int filled = FillRows();
    // Clearing is offered only when the level has at least one record.
    if (clearButton) clearButton->visible = filled > 0;
    Redraw();
    OKillWindowButton::Open(slot);
}

int AWndTop10::FillRows() {
    const FontStyle font = ListFont(RowFontSize, RowFace);
    // All ten row sprites are made even when fewer records exist, and the unused ones stay blank;
    // row i sits at y = 128 + 35·i, so the last row is at 443.
    for (int i = 0; i < RowCount; ++i)
        rows[i] = AddTextSprite(this, RowX, RowY + RowPitch * i, RowDepth, RowWidth, RowHeight);
    // Without a main screen there is no table, so the blank rows stay and the count is 0.
    if (!mainScreen) return 0;
    // The table is asked for the Level setting written as a decimal string, for at most RowCount
    // entries; each entry gives the score in first and the name in second.
    const auto best = mainScreen->scores.Best(std::to_string(Level), RowCount);
    for (size_t i = 0; i < best.size(); ++i) {
        OClip* row = rows[i];
        if (!row || row->frames.empty()) continue;
        OBitmap& surface = *row->frames[0];
        // The surface writes and measures with the global currentFont, so the row font is set
        // before each row is drawn.
        currentFont = font;
        // Names longer than 14 characters are cut to their first 14.
        surface.DrawText(best[i]->second.name.substr(0, NameLength), TextLeft, TextTop);
        char score[16];
        (void)std::snprintf(score, sizeof score, "%8d", best[i]->first);  // an int always fits
        int w = 0, h = 0;
        if (!surface.MeasureText(score, w, h)) w = 0;
        // The score is right-aligned at x = 312: a score measuring 80 pixels starts at 232, and if
        // measuring fails its width counts as 0.
        surface.DrawText(score, ScoreRight - w, TextTop);
    }
    return static_cast<int>(best.size());
}

void AWndTop10::RemoveRows() {
    for (OClip*& row : rows) {
        // Nulling each slot after removal makes a second call, such as Close after Open, do
        // nothing.
        if (row) RemoveClip(row, true);
        row = nullptr;
    }
}

void AWndTop10::Close(int result) {
    levelLabel.Clear();
    RemoveRows();
    OKillWindowButton::Close(result);
}

int AWndTop10::OnKeyUp(int key, int /*modifiers*/) {
    // Every key returns 0, whether or not it closed the screen.
    if (key == VkReturn || key == VkEscape) Close(0);
    return 0;
}

void AWndTop10::OnButton(OClip* button) {
    if (!button) return;
    if (button == closeButton) {
        Close(0);
    } else if (button == clearButton && clearScreen) {
        // The clear question is centred in the window with a shift of 17 and then opened over this
        // screen.
        clearScreen->CentreInWindow(ClearShift);
        clearScreen->Open(&currentEngine);
    } else if (button == statsButton && statsScreen) {
        // Exactly over this screen, wherever its opener placed it.
        statsScreen->SetRect(x, y, statsScreen->width, statsScreen->height);
        statsScreen->Open(&currentEngine);
    }
}

}  // namespace rubello
