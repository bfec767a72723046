// The help screen: its layout on the real sprites, the help text's page, and closing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/engine_tables.h"
#include "persistence/settings.h"
#include "screens/AMainWindow.h"
#include "screens/screens.h"
#include "engine/scene_testkit.h"
#include "screens/AWndHelp.h"
#include "screens/help_text.h"
#include "widgets/AScrollText.h"
#include "widgets/OClipButton.h"
#include "widgets/widget_tables.h"

namespace rubello {
namespace {

using testkit::LoadDataClip;
using testkit::TestWindow;

// The help screen's background colour. The test expects it in both the text style and the colour
// key of the text frames.
constexpr int ScreenColour = 0xF9E1D6;
// The text colour that the drawn picture is searched for.
constexpr int Ink = 0x3131BA;

// A plain full-window screen that lies under the help screen. It records which child closed, so
// the hand-back can be checked.
class BelowScreen : public OKillWindowButton {
public:
    explicit BelowScreen(OWindow* window) : OKillWindowButton(window, 0, 0, 800, 600) {
        hasDecoration = false;
        backgroundColour = 0x8FB3D9;
    }
    void OnButton(OClip*) override {}
    void OnChildClosed(OEngine* child, int /*result*/) override { closedChildren.push_back(child); }
    std::vector<OEngine*> closedChildren;
};

// The help screen as start-up builds it, from the real clips.
struct HelpScreen : ::testing::Test {
    TestWindow window{10};
    OEngine* current = nullptr;
    std::unique_ptr<AWndHelp> help;

    // Loads only what the help screen copies: its background and title from clips, and its close
    // button from buttonClips. A missing file skips the test.
    void SetUp() override {
        clips.clear();
        buttonClips.clear();
        // Sized so that the help screen's clip indices exist in both tables.
        clips.resize(36);
        buttonClips.resize(33);
        for (int n : {AWndHelp::BackgroundClip, AWndHelp::TitleClip}) {
            clips[n] = std::make_unique<OClip>();
            if (!LoadDataClip(*clips[n], "clp/" + std::to_string(n) + ".clp"))
                GTEST_SKIP() << "no data tree under " << RUBELLO_DATA_DIR;
            clips[n]->SetFrameDelay(0, -1);
        }
        buttonClips[AWndHelp::CloseButtonClip] = std::make_unique<OClipButton>();
        if (!LoadDataClip(*buttonClips[AWndHelp::CloseButtonClip], "clp/buttons/12.clp"))
            GTEST_SKIP() << "no data tree under " << RUBELLO_DATA_DIR;
        help = std::make_unique<AWndHelp>(&window, 0, 0, 435, 565);
        help->backgroundColour = ScreenColour;
        help->hasDecoration = false;
        help->Init();
    }
    // Empties the global tables so that later suites do not inherit these clips.
    void TearDown() override {
        clips.clear();
        buttonClips.clear();
    }
};

TEST_F(HelpScreen, ShowsItsBackgroundTitleButtonAndText) {
    ASSERT_NE(help->closeButton, nullptr);
    EXPECT_EQ(help->closeButton->id, AWndHelp::CloseButtonId);
    EXPECT_EQ(help->closeButton->x, 150);
    EXPECT_EQ(help->closeButton->y, 445);
    ASSERT_NE(help->helpText, nullptr);
    EXPECT_EQ(help->helpText->x, 15);
    EXPECT_EQ(help->helpText->y, 240);
    EXPECT_EQ(help->helpText->width, 400);
    EXPECT_EQ(help->helpText->height, 460);
    EXPECT_EQ(help->helpText->style.backgroundColour, ScreenColour);
    EXPECT_EQ(help->helpText->frames[0]->colourKey, ScreenColour);
    // Four clips in all. The background comes first and the title second, and the title is
    // centred: x = (435 − width) / 2.
    ASSERT_EQ(help->clips.size(), 4u);
    const OClip& background = *help->clips.front();
    EXPECT_EQ(background.z, AWndHelp::BackgroundDepth) << "drawn first, behind everything";
    EXPECT_EQ(background.width, 430);
    const OClip& title = *help->clips[1];
    EXPECT_EQ(title.z, AWndHelp::TitleDepth);
    EXPECT_EQ(title.y, AWndHelp::TitleY);
    EXPECT_EQ(title.x, (435 - title.width) / 2);

    // Opened over BelowScreen and ticked for 100 ms. The top 60 rows of the text rectangle are
    // then scanned for any pixel in the Ink colour.
    BelowScreen below(&window);
    below.Open(&current);
    help->Open(&current);
    for (int t = 0; t < 10; ++t) help->Tick(10);
    testkit::SavePicture(window, "help_screen");
    bool inked = false;
    for (int y = 240; y < 300 && !inked; ++y)
        for (int x = 15; x < 415 && !inked; ++x) inked = window.Shown(x, y) == Ink;
    EXPECT_TRUE(inked) << "the text shows in its colour";
}

TEST_F(HelpScreen, HelpTextIsAJustifiedPageOfFiveParagraphs) {
    const AScrollText& page = *help->helpText;
    EXPECT_EQ(page.sourceText, HelpText);
    // Walks the laid-out lines. Every line must be justified and at most 400 wide, and each first
    // paragraph line that is not also the last line counts as a paragraph start. The summed height
    // includes the spacing after every line.
    int paragraphs = 0, height = 0;
    for (const AScrollString& line : page.lines) {
        EXPECT_EQ(line.alignment, AlignJustify) << line.text;
        EXPECT_LE(line.width, 400) << line.text;
        if (line.firstInParagraph && !line.lastLine) {
            ++paragraphs;
            EXPECT_NE(line.text.find("\t  "), std::string::npos) << "starts with its tab: " << line.text;
        }
        height += line.height + AScrollText::LineSpacing;
    }
    EXPECT_EQ(paragraphs, 5);
    EXPECT_LE(height, 460) << "the whole text fits the page";
    // The text ends with a line break, so the final laid-out line is empty.
    EXPECT_EQ(page.lines.back().text, "") << "the space after the last line break";
    // rfind with position 0 only matches at the start, so the first line must begin with the tab
    // and the opening words.
    EXPECT_EQ(page.lines.front().text.rfind("\t  Your goal", 0), 0u);
    // Checks that the layout keeps the source's own characters, including the escaped byte in this
    // search and the double space in the next one.
    const bool dash = std::any_of(page.lines.begin(), page.lines.end(),
                                  [](const AScrollString& l) { return l.text.find("progression \x96 10") != std::string::npos; });
    EXPECT_TRUE(dash);
    const bool doubleSpace = std::any_of(page.lines.begin(), page.lines.end(),
                                         [](const AScrollString& l) { return l.text.find("explode,  the") != std::string::npos; });
    EXPECT_TRUE(doubleSpace);
}

TEST_F(HelpScreen, CloseButtonAndEnterReturnToTheScreenBelow) {
    BelowScreen below(&window);
    below.Open(&current);
    help->Open(&current);
    // The centre of the close button. The screen sits at the origin, so window and screen
    // coordinates agree.
    const int cx = 150 + help->closeButton->width / 2, cy = 445 + help->closeButton->height / 2;
    help->OnLButtonDown(cx, cy);
    help->OnLButtonUp(cx, cy);
    // After 50 ticks of 10 ms the screen is still current; the 51st tick passes the button delay.
    for (int t = 0; t < 50; ++t) help->Tick(10);
    EXPECT_EQ(current, help.get()) << "the button acts after its delay";
    help->Tick(10);
    EXPECT_EQ(current, &below);
    EXPECT_EQ(below.closedChildren, std::vector<OEngine*>{help.get()});

    // Both keys act on key up and close at once, returning 1. Key 32 returns 0 and leaves the
    // screen open.
    for (int key : {AWndHelp::EnterKey, 27}) {
        help->Open(&current);
        EXPECT_EQ(help->OnKeyUp(32, 0), 0) << "other keys do nothing";
        EXPECT_EQ(current, help.get());
        EXPECT_EQ(help->OnKeyUp(key, 0), 1);
        EXPECT_EQ(current, &below) << key << " closes at once";
    }
}

// With nothing below, closing the help starts a game on mainScreen. Worked example on a 1280×1024
// desktop: (1280 − 800) / 2 = 240 and (1024 − 600) / 2 = 212, giving 240,212 to 1040,812.
TEST_F(HelpScreen, ClosingWithNothingBelowStartsTheGameInARoundedCentredWindow) {
    AMainWindow main(&window);
    mainScreen = &main;
    window.Headless().SetScreenSize(1280, 1024);
    // Starts at 3 so that the reset to 0 is visible.
    GameNumber = 3;
    currentEngine = nullptr;
    help->Open(&currentEngine);
    EXPECT_EQ(help->OnKeyUp(AWndHelp::EnterKey, 0), 1);
    EXPECT_EQ(currentEngine, &main);
    EXPECT_EQ(GameNumber, 0);
    EXPECT_NE(main.game, nullptr) << "a game started";
    EXPECT_EQ(window.Headless().Placement(), (Rect{240, 212, 1040, 812}));
    EXPECT_FALSE(window.Headless().Shape().empty()) << "rounded corners";
    // Closes the local main screen and clears the globals that point at it.
    main.Close(0);
    mainScreen = nullptr;
    currentEngine = nullptr;
}

}  // namespace
}  // namespace rubello
