// The closing screen: thanks for playing, links to four other games, and the last way out.
#pragma once

#include <array>

#include "engine/OKillWindowButton.h"
#include "widgets/OClipButton.h"

namespace rubello {

// `promoScreen`, opened by the window's first close request, which also marks the window as
// closing. Start-up constructs it and calls `Init`. Its close button and Enter end the program
// through RequestClose; each link opens its address with the desktop's handler and leaves the
// screen open.
class AWndReclam : public OKillWindowButton {
public:
    static constexpr int ProductCount = 4;
    static constexpr int CloseId = 11;
    static constexpr int DownloadId = 19;
    static constexpr int PageId = 16;

    AWndReclam(OWindow* window, int x, int y, int width, int height);

    // Adds the picture, the close button and the eight link buttons; start-up runs it once.
    void Init();
    int OnKeyDown(int virtualKey, int modifiers) override;
    // Opens as a plain scene: no shadow, no decoration.
    void Open(OEngine** slot) override;
    void OnButton(OClip* button) override;

    OClipButton* closeButton = nullptr;
    std::array<OClipButton*, ProductCount> downloadButtons{};
    std::array<OClipButton*, ProductCount> pageButtons{};
};

}  // namespace rubello
