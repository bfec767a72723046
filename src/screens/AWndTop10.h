// The ten best games of the current level, with a button that deletes that level's records.
#pragma once

#include <array>

#include "engine/OKillWindowButton.h"
#include "widgets/AStringB.h"
#include "widgets/OClipButton.h"

namespace rubello {

// `top10Screen`, opened by the main screen. Start-up constructs it, then calls `Init`. The
// rows are built from the main screen's score table on every `Open`, so the list always shows
// the table as it is for the level selected at that moment.
class AWndTop10 : public OKillWindowButton {
public:
    static constexpr int RowCount = 10;
    static constexpr int RowX = 18;
    static constexpr int RowY = 128;
    static constexpr int RowPitch = 35;
    static constexpr int RowWidth = 320;
    static constexpr int RowHeight = 25;
    static constexpr int NameLength = 14;
    static constexpr int CloseId = 10;
    static constexpr int ClearId = 16;
    static constexpr int StatsClip = 23;
    static constexpr int StatsId = 13;
    static constexpr int StatsX = 120;
    static constexpr int StatsY = 514;

    AWndTop10(OWindow* window, int x, int y, int width, int height);

    // Adds the background and the three buttons; start-up runs it once.
    void Init();
    // Enter and Escape close the screen.
    int OnKeyUp(int virtualKey, int modifiers) override;
    void Open(OEngine** slot) override;
    void Close(int result) override;
    // Close closes; clear asks the clear-records question over this screen; statistics opens
    // the statistics page over it.
    void OnButton(OClip* button) override;

    AStringB levelLabel;
    OClipButton* closeButton = nullptr;
    OClipButton* clearButton = nullptr;
    OClipButton* statsButton = nullptr;
    // Owned by the scene while the screen is open; null while it is closed.
    std::array<OClip*, RowCount> rows{};

private:
    // Fills the rows from the table; returns how many got an entry.
    int FillRows();
    void RemoveRows();
};

}  // namespace rubello
