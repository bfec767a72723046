// The closing screen: its layout, its links opened through the platform, its ways out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/paths.h"
#include "common/settings_defaults.h"
#include "platform/virtual_keys.h"
#include "screens/dialog_fixture.h"

namespace rubello {
namespace {

using testkit::DialogTest;

using Closing = DialogTest;

// `address` is a file:// address of a page of the data tree, whose "#place", if any, names an
// element of the page.
void ExpectPageOfTheDataTree(const std::string& address) {
    SCOPED_TRACE(address);
    const std::string prefix = std::string("file://") + RUBELLO_DATA_DIR + "/pages/";
    ASSERT_EQ(address.rfind(prefix, 0), 0u);
    const size_t hash = address.find('#');
    std::ifstream page(address.substr(7, hash - 7));
    ASSERT_TRUE(page.good());
    const std::string text((std::istreambuf_iterator<char>(page)), {});
    if (hash != std::string::npos) {
        // The part after '#' must appear as an id attribute in the page.
        EXPECT_NE(text.find("id=\"" + address.substr(hash + 1) + "\""), std::string::npos);
    }
}

// The main screen's web buttons open the game's own pages.
TEST_F(Closing, MainScreenLinksOpenPagesOfTheDataTree) {
    for (const OClipButton* button : {main->moreGamesButton, main->postcardButton, main->lowerMoreGamesButton}) {
        Click(*main, button);
        // 520 ms is enough for the click's delayed action, which fires after more than 500 ms.
        Run(520);
    }
    const auto& opened = window.Headless().OpenedAddresses();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], PageAddress(defaults::MoreGamesUrl));
    EXPECT_EQ(opened[1], PageAddress(defaults::PostcardUrl));
    // The lower button opens the same address as the first one.
    EXPECT_EQ(opened[2], opened[0]);
    for (const std::string& address : opened) ExpectPageOfTheDataTree(address);
}

TEST_F(Closing, ShowsThePictureAndNineButtonsHitOnTheirWholeRectangle) {
    struct Spot {
        const OClipButton* button;
        int x, y, id;
    };
    const auto& d = promo->downloadButtons;
    const auto& p = promo->pageButtons;
    // Ids: 11 is the close button, 19 every download button and 16 every page button.
    for (const Spot& s : {Spot{promo->closeButton, 345, 520, 11}, Spot{d[0], 13, 215, 19}, Spot{p[0], 100, 222, 16},
                          Spot{d[1], 680, 224, 19}, Spot{p[1], 595, 224, 16}, Spot{d[2], 13, 515, 19},
                          Spot{p[2], 105, 515, 16}, Spot{d[3], 677, 517, 19}, Spot{p[3], 593, 519, 16}}) {
        ASSERT_NE(s.button, nullptr);
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        EXPECT_EQ(s.button->x, s.x);
        EXPECT_EQ(s.button->y, s.y);
        EXPECT_EQ(s.button->z, -100);
        EXPECT_EQ(s.button->id, s.id);
        // With pixelHit false, a click anywhere in the button's rectangle counts, not only on
        // opaque pixels.
        EXPECT_FALSE(s.button->pixelHit);
    }
    ASSERT_EQ(promo->controls.size(), 9u);
    const size_t clipsBefore = promo->clips.size();
    // Ten clips: one picture plus the nine buttons.
    EXPECT_EQ(clipsBefore, 10u) << "the picture and the buttons";

    // Opened over the main screen as a plain scene: neither shadow nor decoration.
    promo->Open(&currentEngine);
    EXPECT_EQ(currentEngine, promo.get());
    // Opening adds no clips, so neither a shadow nor a decoration was created.
    EXPECT_EQ(promo->clips.size(), clipsBefore);
    EXPECT_EQ(promo->clips.front()->z, -10) << "the picture behind the buttons";
    Run(100);
    testkit::SavePicture(window, "closing");
}

TEST_F(Closing, LinksOpenTheirAddressesAndLeaveTheScreenOpen) {
    promo->Open(&currentEngine);
    std::vector<std::string> expected;
    // Download, then page for each product, so the opened addresses alternate in that order.
    for (int i = 0; i < AWndReclam::ProductCount; ++i) {
        Click(*promo, promo->downloadButtons[i]);
        Run(520);
        Click(*promo, promo->pageButtons[i]);
        Run(520);
        expected.push_back(PageAddress(defaults::PromoDownloadUrls[i]));
        expected.push_back(PageAddress(defaults::PromoPageUrls[i]));
    }
    EXPECT_EQ(window.Headless().OpenedAddresses(), expected);
    for (const std::string& address : expected) ExpectPageOfTheDataTree(address);
    EXPECT_EQ(currentEngine, promo.get());
    // No link closes the screen or asks the window to close.
    EXPECT_EQ(window.closeRequests, 0);
}

TEST_F(Closing, TheCloseButtonAfterItsDelayAndEnterAtOnceEndTheProgram) {
    promo->Open(&currentEngine);
    Click(*promo, promo->closeButton);
    // At 500 ms the close button's delay has not yet run out; by 520 ms it has.
    Run(500);
    EXPECT_EQ(window.closeRequests, 0);
    Run(20);
    EXPECT_EQ(window.closeRequests, 1);

    // Enter asks to close at once, with no delay and without opening any address.
    Key(VkReturn);
    EXPECT_EQ(window.closeRequests, 2);
    EXPECT_TRUE(window.Headless().OpenedAddresses().empty());
}

}  // namespace
}  // namespace rubello
