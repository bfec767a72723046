// The preview scene: layout, the board's appear animation and the close button.
#include "app/PreviewScreen.h"

#include <iterator>
#include <utility>

#include "common/Random.h"
#include "platform/OWindow.h"
#include "widgets/OClipButton.h"

namespace rubello {

namespace {

// SortByDepth orders the clips by these values; hearts use ABall::Depth instead.
constexpr double BackgroundDepth = 10000;
constexpr double FrameDepth = 9999;
constexpr double ButtonDepth = 1000;

// Top-left corners of the board frame strips: right, left, top, bottom.
constexpr int FramePlaces[4][2] = {{547, 0}, {0, 20}, {0, 0}, {0, 538}};
constexpr int CloseButtonX = 760;
constexpr int CloseButtonY = 2;

// n must be positive, and both callers ensure it: one passes a non-empty colour count, the other
// passes i + 1, which is at least 2.
int RandomBelow(int n) { return Random::Next() % n; }

}  // namespace

PreviewScreen::PreviewScreen(OWindow* window, const PreviewClips& clips)
    : OKillWindowButton(window, 0, 0, 800, 600), clips(clips) {
    hasDecoration = false;
    drawMode = DrawDirty;
    AddClipCopy(this, clips.background.get(), 0, 0, BackgroundDepth);
    // Strips beyond the four places are ignored.
    for (size_t i = 0; i < clips.frameStrips.size() && i < std::size(FramePlaces); ++i)
        AddClipCopy(this, clips.frameStrips[i].get(), FramePlaces[i][0], FramePlaces[i][1], FrameDepth);
    // If AddButton returns null, no clip carries CloseButtonId, so OnButton never closes the
    // window.
    if (OClipButton* close =
            AddButton(this, clips.closeButton.get(), CloseButtonX, CloseButtonY, ButtonDepth)) {
        close->id = CloseButtonId;
        close->pixelHit = false;
    }

    // Every cell's colour, then the random order in which the hearts pop up.
    const int cells = Columns * Rows;
    const int colourCount = static_cast<int>(clips.hearts.size());
    // One colour per cell, 289 in all; with no heart prototypes the list stays empty, so nothing
    // is shuffled and Tick adds no hearts.
    for (int cell = 0; cell < cells && colourCount > 0; ++cell)
        cellColours.push_back(RandomBelow(colourCount));
    for (int cell = 0; cell < static_cast<int>(cellColours.size()); ++cell) appearOrder.push_back(cell);
    // Fisher–Yates shuffle: each position from the last down to 1 swaps with a random one at or
    // before it.
    for (int i = static_cast<int>(appearOrder.size()) - 1; i > 0; --i)
        std::swap(appearOrder[i], appearOrder[RandomBelow(i + 1)]);
}

void PreviewScreen::Tick(int elapsed) {
    stepClock += elapsed;
    // The clock is reset rather than reduced, so leftover time is dropped; 289 hearts take 29
    // steps, the last step adding nine.
    if (stepClock >= StepMs && shown < static_cast<int>(appearOrder.size())) {
        stepClock = 0;
        for (int i = 0; i < HeartsPerStep && shown < static_cast<int>(appearOrder.size()); ++i)
            AddHeart(appearOrder[shown++]);
        SortByDepth();
    }
    OKillWindowButton::Tick(elapsed);
}

void PreviewScreen::AddHeart(int cell) {
    auto heart = std::make_unique<ABall>(clips.hearts[cellColours[cell]].get());
    // Cell 35 sits in column 1, row 2, so at x = 45, y = 77.
    heart->x = BoardLeft + CellSize * (cell % Columns);
    heart->y = BoardTop + CellSize * (cell / Columns);
    heart->z = ABall::Depth;
    PlayAppear(*heart);
    AddClip(std::move(heart));
}

void PreviewScreen::OnButton(OClip* button) {
    if (button->id == CloseButtonId && window) window->RequestClose();
}

}  // namespace rubello
