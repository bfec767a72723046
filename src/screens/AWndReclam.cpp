// The closing screen's picture, buttons and links.
#include "screens/AWndReclam.h"

#include "common/paths.h"
#include "common/settings_defaults.h"
#include "engine/engine_tables.h"
#include "platform/OWindow.h"
#include "platform/virtual_keys.h"
#include "widgets/OClipButton.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
// The picture sits at depth -10 and the buttons at -100; `SortByDepth` in `Open` orders them.
constexpr int PictureClip = 35;
constexpr int PictureDepth = -10;
constexpr int ButtonDepth = -100;
constexpr int CloseClip = 30;
constexpr int DownloadClip = 31;
constexpr int PageClip = 32;

struct Spot {
    int x, y;
};
// Per product, in the order of the addresses: its download and page buttons.
constexpr Spot DownloadSpots[AWndReclam::ProductCount] = {{13, 215}, {680, 224}, {13, 515}, {677, 517}};
// Both spot lists are indexed like the download and page address lists in `defaults`.
constexpr Spot PageSpots[AWndReclam::ProductCount] = {{100, 222}, {595, 224}, {105, 515}, {593, 519}};
// Keeps the button arrays and spot lists the same length as the address lists.
static_assert(AWndReclam::ProductCount == defaults::PromotedProducts);

// A button hit anywhere on its rectangle.
OClipButton* AddLink(OEngine* scene, int clip, Spot at, int id) {
    OClipButton* button = AddButton(scene, TableEntry(buttonClips, clip), at.x, at.y, ButtonDepth);
    if (!button) return nullptr;
    button->id = id;
    // Without a per-pixel test, a click anywhere on the button's rectangle counts as a hit.
    button->pixelHit = false;
    return button;
}
}  // namespace

AWndReclam::AWndReclam(OWindow* window, int x, int y, int width, int height)
    : OKillWindowButton(window, x, y, width, height) {}

void AWndReclam::Init() {
    AddClipCopy(this, TableEntry(rubello::clips, PictureClip), 0, 0, PictureDepth);
    closeButton = AddLink(this, CloseClip, {345, 520}, CloseId);
    for (int i = 0; i < ProductCount; ++i) {
        // All download buttons share one id, as do all page buttons, so `OnButton` tells them
        // apart by pointer, not by id.
        downloadButtons[i] = AddLink(this, DownloadClip, DownloadSpots[i], DownloadId);
        pageButtons[i] = AddLink(this, PageClip, PageSpots[i], PageId);
    }
}

void AWndReclam::Open(OEngine** slot) {
    // Sorting happens at each opening, before the plain scene's `Open`.
    SortByDepth();
    // The plain scene's Open: the closing picture fills the window, without shadow or decoration.
    OEngine::Open(slot);  // NOLINT(bugprone-parent-virtual-call)
}

int AWndReclam::OnKeyDown(int key, int modifiers) {
    // Enter asks the window to close, and the key is still passed on to the base handler.
    if (key == VkReturn && window) window->RequestClose();
    return OEngine::OnKeyDown(key, modifiers);
}

void AWndReclam::OnButton(OClip* button) {
    if (!button) return;
    if (button == closeButton) {
        if (window) window->RequestClose();
        return;
    }
    for (int i = 0; i < ProductCount; ++i) {
        // Button i opens the address at index i in the matching list.
        if (button == downloadButtons[i]) OpenDocument(PageAddress(defaults::PromoDownloadUrls[i]));
        if (button == pageButtons[i]) OpenDocument(PageAddress(defaults::PromoPageUrls[i]));
    }
}

}  // namespace rubello
