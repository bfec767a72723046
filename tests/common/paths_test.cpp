// Page settings to the addresses the game opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/paths.h"

namespace rubello {
namespace {

TEST(PageAddress, OwnPagesBecomeFileAddressesBelowTheDataRootAndOthersStand) {
    // The data root contains a space so that the escaping can be checked.
    setenv("RUBELLO_DATA", "/opt/my games/rubello", 1);
    struct Case {
        const char* setting;
        const char* address;
    };
    // Relative settings become file addresses below the root, with ".." folded away, the fragment
    // kept, and a space, '%' and ':' escaped as %20, %25 and %3A; any setting that already has a
    // scheme is returned unchanged.
    const Case cases[] = {
        {"pages/games.html", "file:///opt/my%20games/rubello/pages/games.html"},
        {"pages/games.html#gnome-mines", "file:///opt/my%20games/rubello/pages/games.html#gnome-mines"},
        {"pages/../pages/k%ey.html", "file:///opt/my%20games/rubello/pages/k%25ey.html"},
        {"https://example.org/a:b#c", "https://example.org/a:b#c"},
        {"file:///elsewhere/page.html", "file:///elsewhere/page.html"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"pages/a:b.html", "file:///opt/my%20games/rubello/pages/a%3Ab.html"},
    };
    for (const Case& c : cases) EXPECT_EQ(PageAddress(c.setting), c.address) << c.setting;
    // The variable is cleared so that later tests do not see this root.
    unsetenv("RUBELLO_DATA");
}

}  // namespace
}  // namespace rubello
