// The preview window on the headless platform: the board it shows and the ways to close it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/PreviewWindow.h"
#include "platform/headless/HeadlessPlatform.h"

namespace rubello {
namespace {


// Only clp/0.clp is checked; when it is absent, the data tree counts as not built and each test
// here skips.
bool HaveDataTree() {
    return std::filesystem::is_regular_file(std::filesystem::path(RUBELLO_DATA_DIR) / "clp/0.clp");
}

// The game's window started on the headless platform with the build's data tree.
struct Started {
    // The platform is attached and the window's flags and tick period are set before Create.
    // Create's result is kept in created rather than asserted, because a gtest fatal assertion
    // cannot be used in a constructor.
    Started() {
        setenv("RUBELLO_DATA", RUBELLO_DATA_DIR, 1);
        auto owned = std::make_unique<HeadlessPlatform>();
        // The raw pointer is taken before the move hands ownership to the window, so it stays
        // valid only while window lives.
        headless = owned.get();
        window.AttachPlatform(std::move(owned));
        window.popupStyle = true;
        window.fixedSize = true;
        window.SetTickPeriod(PreviewWindow::TickPeriodMs);
        created = window.Create("Main", "OMainWindow", 800, 600, ShowNormal);
        window.ShowAndUpdate();
    }

    PreviewWindow window;
    HeadlessPlatform* headless = nullptr;
    bool created = false;
};

// The resting look of each heart colour, sampled in the heart's body.
std::set<int> RestingHeartColours() {
    // Frame 9 is read as the resting frame and (16, 24) as a point in the heart's body. A clip
    // with fewer than ten frames adds no colour, so the size check in the test then fails.
    std::set<int> colours;
    for (int n = 0; n < PreviewWindow::ColourCount; ++n) {
        OClip heart;
        EXPECT_TRUE(heart.Load(std::string(RUBELLO_DATA_DIR) + "/clp/ball/" + std::to_string(n) + ".clp"));
        if (heart.frames.size() > 9) colours.insert(heart.frames[9]->GetPixel(16, 24));
    }
    return colours;
}

TEST(PreviewWindow, EveryCellShowsARestingHeartWithinASecond) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree in " << RUBELLO_DATA_DIR;
    const std::set<int> resting = RestingHeartColours();
    // One distinct colour per design, so a sampled colour names exactly one design.
    ASSERT_EQ(resting.size(), static_cast<size_t>(PreviewWindow::ColourCount));
    auto run = std::make_unique<Started>();
    ASSERT_TRUE(run->created);
    std::set<int> shown;
    run->headless->ScheduleAt(1000, [&] {
        for (int cell = 0; cell < PreviewScreen::Columns * PreviewScreen::Rows; ++cell) {
            // Cells are 32 pixels apart from origin (13, 13) in rows of 17, sampled at the clips'
            // (16, 24). For example, cell 20 is column 3, row 1, read at (125, 69).
            const int colour =
                run->headless->Frame().Pixel(13 + 32 * (cell % 17) + 16, 13 + 32 * (cell / 17) + 24);
            EXPECT_TRUE(resting.count(colour)) << "cell " << cell;
            shown.insert(colour);
        }
        // Ending the loop from inside the scheduled check makes RunMessageLoop return, so the
        // checks after it run.
        run->window.RequestClose();
    });
    EXPECT_EQ(run->window.RunMessageLoop(), 0);
    // Equality also demands that every colour shows on at least one cell.
    EXPECT_EQ(shown, resting);
    EXPECT_EQ(run->headless->Title(), "Rubello");
}

TEST(PreviewWindow, ClosesOnlyWhenAskedByEscapeTheCloseButtonOrTheWindowManager) {
    if (!HaveDataTree()) GTEST_SKIP() << "no data tree in " << RUBELLO_DATA_DIR;
    const PlatformMessage press{.type = MessageType::LButtonDown, .x = 770, .y = 10};
    const PlatformMessage release{.type = MessageType::LButtonUp, .x = 770, .y = 10};
    struct Case {
        const char* name;
        std::vector<PlatformMessage> input;  // posted from 1000 ms on, 50 ms apart
        uint32_t earliest, latest;           // when the message loop may end
    };
    // Input starts at 1000 ms. The button is released at 1050, yet the loop may end only from
    // 1550. The click at x 700 and the key A close nothing, so the Escape after them, at 1100 or
    // 1050, ends the loop.
    const Case cases[] = {
        {"Escape", {{.type = MessageType::KeyDown, .key = VkEscape}}, 1000, 1020},
        {"close button, after its press delay", {press, release}, 1550, 1620},
        {"window manager", {{.type = MessageType::SysCommand, .code = ScClose}}, 1000, 1020},
        {"a click beside the button",
         {{MessageType::LButtonDown, 700, 10},
          {MessageType::LButtonUp, 700, 10},
          {.type = MessageType::KeyDown, .key = VkEscape}},
         1100,
         1120},
        {"another key",
         {{.type = MessageType::KeyDown, .key = 'A'}, {.type = MessageType::KeyDown, .key = VkEscape}},
         1050,
         1070},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = std::make_unique<Started>();
        ASSERT_TRUE(run->created);
        uint32_t at = 1000;
        for (const PlatformMessage& m : c.input) {
            run->headless->PostAt(at, m);
            at += 50;
        }
        // Ends a run that never closes, so that the check below reports it.
        run->headless->ScheduleAt(5000, [&] { run->window.RequestClose(); });
        EXPECT_EQ(run->window.RunMessageLoop(), 0);
        // NowMs after the loop returns is when it ended. A run stopped only by the 5000 ms request
        // fails the upper bound.
        EXPECT_GE(run->headless->NowMs(), c.earliest);
        EXPECT_LE(run->headless->NowMs(), c.latest);
        EXPECT_FALSE(run->headless->WindowExists());
    }
}

}  // namespace
}  // namespace rubello
