// The preview scene: the main screen's background and board frame, a full board of resting
// hearts that pop up in random order, and the window's close button.
#pragma once

#include <memory>
#include <vector>

#include "board_view/ABall.h"
#include "engine/OKillWindowButton.h"

namespace rubello {

// The clips the preview shows; every one is loaded before the scene is built. The scene adds
// copies, which share the pixels of these.
struct PreviewClips {
    std::unique_ptr<OClip> background;
    std::vector<std::unique_ptr<OClip>> frameStrips;  // right, left, top, bottom
    std::vector<std::unique_ptr<ABall>> hearts;       // one prototype per colour id
    std::unique_ptr<OClip> closeButton;
};

// Shows what the game's sprites look like together until the player closes the window.
class PreviewScreen : public OKillWindowButton {
public:
    static constexpr int Columns = 17;
    static constexpr int Rows = 17;
    static constexpr int CellSize = 32;
    static constexpr int BoardLeft = 13;
    static constexpr int BoardTop = 13;
    static constexpr int HeartsPerStep = 10;
    static constexpr int StepMs = 20;
    static constexpr int CloseButtonId = 21;

    // `clips` must outlive the scene.
    PreviewScreen(OWindow* window, const PreviewClips& clips);

    void Tick(int elapsed) override;
    void OnButton(OClip* button) override;

private:
    void AddHeart(int cell);

    const PreviewClips& clips;
    std::vector<int> appearOrder;  // cell indices in the order the hearts pop up
    std::vector<int> cellColours;  // colour id of every cell
    int shown = 0;  // hearts that have started their appear animation
    int stepClock = 0;
};

}  // namespace rubello
