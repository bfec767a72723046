// The window shell on the headless platform: frame loop timing, message mapping, closing,
// placement, full screen and presentation.
#include "platform/OWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <png.h>
#include <unistd.h>

#include <filesystem>

#include "platform/headless/HeadlessPlatform.h"
#include "temp_folder.h"

namespace rubello {
namespace {

// Records every event operation as a short line, e.g. "keydown 18 4".
class RecordingWindow : public OWindow {
public:
    // The raw pointer is taken before ownership moves into the window, so tests can still drive
    // the clock and the messages after AttachPlatform.
    explicit RecordingWindow(bool confirmCloseAtOnce = true) : confirmCloseAtOnce(confirmCloseAtOnce) {
        auto owned = std::make_unique<HeadlessPlatform>();
        platform = owned.get();
        AttachPlatform(std::move(owned));
    }

    // Returning false lets the creation test see Create fail.
    bool OnCreate() override { return createResult; }
    void OnDestroy() override { Log("destroy"); }
    // With confirmCloseAtOnce the base handling runs, and it closes at once. Otherwise only
    // closing is set, and the Closing test shows that a second request then closes without calling
    // this again.
    void OnCloseRequest() override {
        Log("closerequest");
        if (confirmCloseAtOnce) {
            OWindow::OnCloseRequest();
        } else {
            closing = true;  // like a window that first shows a farewell screen
        }
    }
    void OnActivate() override { Log("activate"); }
    // Each reported elapsed time is recorded, and a nonzero tickCost moves the clock forward as if
    // the tick's work took that long.
    void OnTick(int elapsed) override {
        ticks.push_back(elapsed);
        if (tickCost > 0) platform->AdvanceClock(tickCost);
    }
    // The label follows the inherited dcPerCall flag, which tells apart a paint reached from a
    // ShowWindow message and one reached from a Paint message. When a view is set, it is presented
    // at the top left.
    void OnPaint(int) override {
        Log(dcPerCall ? "paint percall" : "paint");
        if (paintView) PresentBitmap(paintView, 0, 0);
    }
    void OnMouseMove(int x, int y) override { Log("move", x, y); }
    void OnLButtonDown(int x, int y) override { Log("ldown", x, y); }
    void OnRButtonDown(int x, int y) override { Log("rdown", x, y); }
    void OnLButtonUp(int x, int y) override { Log("lup", x, y); }
    void OnRButtonUp(int x, int y) override { Log("rup", x, y); }
    void OnLButtonDblClk(int x, int y) override { Log("dblclk", x, y); }
    void OnKeyDown(int key, int mods) override { Log("keydown", key, mods); }
    void OnKeyUp(int key, int mods) override { Log("keyup", key, mods); }
    void OnChar(signed char c, int mods) override { Log("char", c, mods); }
    // Logs the client size that the window holds after the resize.
    void OnSize() override { Log("size", width, height); }
    void OnMenuCommand(MenuItem* item) override { Log("menu", static_cast<int>(item->id)); }

    void Log(const std::string& what) { calls.push_back(what); }
    void Log(const std::string& what, int a, int b) { Log(what + " " + std::to_string(a) + " " + std::to_string(b)); }
    void Log(const std::string& what, int a) { Log(what + " " + std::to_string(a)); }

    // The 800 × 600 normal window that most tests use.
    bool CreateWindow() { return Create("Main", "OMainWindow", 800, 600, ShowNormal); }

    HeadlessPlatform* platform;
    std::vector<std::string> calls;
    std::vector<int> ticks;
    bool createResult = true;
    bool confirmCloseAtOnce;
    int tickCost = 0;
    const PixelView* paintView = nullptr;
};

// The fields go in the order type, x, y, key, code, and Quit carries its exit code in code.
PlatformMessage Msg(MessageType type, int x = 0, int y = 0, int key = 0, unsigned code = 0) {
    return {type, x, y, key, code};
}

TEST(FrameLoop, TicksAreNeverEarlyAndReportTheRealElapsedTime) {
    struct Case {
        const char* name;
        uint32_t startClock;
        int tickCost;                  // how long each tick's own work takes
        std::vector<uint32_t> inputAt; // pointer moves arriving in between
        uint32_t quitAt;
        std::vector<int> expected;
    };
    // Slow ticks: the first tick at 10 runs until 23, the next comes a full period later at 33 and
    // reports 33 − 10 = 23, and it ends at 46, after the quit at 45. Input between ticks: with
    // moves every 3 ms, the ticks report 12 and then 10, the real time since the tick before.
    // Clock wraps around: the 32-bit clock passes zero and each tick still reports 10.
    const Case cases[] = {
        {"idle", 0, 0, {}, 55, {10, 10, 10, 10, 10}},
        {"slow ticks", 0, 13, {}, 45, {10, 23}},
        {"input between ticks", 0, 0, {3, 6, 9, 12}, 25, {12, 10}},
        {"clock wraps around", 0xFFFFFFF0u, 0, {}, 0xFFFFFFF0u + 35, {10, 10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        window.SetTickPeriod(10);
        window.tickCost = c.tickCost;
        window.platform->SetClock(c.startClock);
        ASSERT_TRUE(window.CreateWindow());
        // Input times are relative to the starting clock, while quitAt already includes it.
        for (uint32_t at : c.inputAt) window.platform->PostAt(c.startClock + at, Msg(MessageType::MouseMove, 1, 1));
        window.platform->PostAt(c.quitAt, Msg(MessageType::Quit, 0, 0, 0, 3));
        // The loop returns the quit's code, and the window is destroyed when the loop ends.
        EXPECT_EQ(window.RunMessageLoop(), 3);
        EXPECT_EQ(window.ticks, c.expected);
        EXPECT_EQ(window.calls.back(), "destroy");
    }
}

TEST(FrameLoop, WaitsInsteadOfSpinningWhenIdle) {
    RecordingWindow window;
    window.SetTickPeriod(10);
    ASSERT_TRUE(window.CreateWindow());
    window.platform->PostAt(1000, Msg(MessageType::Quit));
    window.RunMessageLoop();
    // A quit at 1000 with a 10 ms period gives 100 ticks. At most 101 waits means the loop blocks
    // about once per tick instead of polling.
    EXPECT_EQ(window.ticks.size(), 100u);
    EXPECT_LE(window.platform->Waits(), 101);
}

// A loop driven from outside (a browser's frame callback) ticks as the window's own loop does,
// leaves a resting scene alone until its rest is over or input comes, and ends on the quit.
TEST(FrameLoop, FramePassesTickWhenDueRestAndEndOnQuit) {
    // The due time is overridden so the scene can ask to rest for a given span after its last
    // tick.
    struct RestingWindow : RecordingWindow {
        int NextTickDueMs() override { return due; }
        int due = 0;
    } window;
    window.SetTickPeriod(10);
    ASSERT_TRUE(window.CreateWindow());
    // Passes at clocks 0, 5, 10, 15 and 20 tick only at 10 and 20, each reporting 10, and they
    // report no rest while due is 0.
    for (int pass = 0; pass < 5; ++pass) {
        EXPECT_TRUE(window.RunFramePass());
        EXPECT_EQ(window.FramePassRestMs(), 0);
        window.platform->AdvanceClock(5);
    }
    EXPECT_EQ(window.ticks, (std::vector<int>{10, 10}));

    window.due = 1000;  // clock 25, last tick at 20
    // The rest counts from the last tick: 20 + 1000 − 25 = 995.
    EXPECT_EQ(window.FramePassRestMs(), 995);
    window.platform->SetClock(500);
    EXPECT_TRUE(window.RunFramePass());
    EXPECT_EQ(window.ticks.size(), 2u);
    // A click during the rest makes the pass tick at once, reporting 500 − 20 = 480.
    window.platform->PostMessage(Msg(MessageType::LButtonDown, 5, 5));
    EXPECT_TRUE(window.RunFramePass());  // the click ends the rest at once
    EXPECT_EQ(window.ticks.back(), 480);
    EXPECT_EQ(window.calls.back(), "ldown 5 5");
    // The new rest ends at 500 + 1000 = 1500, so at 1498 the scene still rests and at 1500 it
    // ticks with 1000.
    window.platform->SetClock(1498);
    EXPECT_TRUE(window.RunFramePass());
    EXPECT_EQ(window.ticks.size(), 3u);
    window.platform->SetClock(1500);
    EXPECT_TRUE(window.RunFramePass());
    EXPECT_EQ(window.ticks.back(), 1000);

    window.platform->PostMessage(Msg(MessageType::Quit, 0, 0, 0, 3));
    // A quit makes the pass return false, keeps its code for QuitCode and destroys the window.
    EXPECT_FALSE(window.RunFramePass());
    EXPECT_EQ(window.QuitCode(), 3);
    EXPECT_EQ(window.calls.back(), "destroy");
}

TEST(MessageMapping, EachMessageReachesItsOperationAndOnlySomeTheDefaultHandling) {
    struct Case {
        PlatformMessage message;
        int modifiers;
        std::vector<std::string> calls;
        bool defaultHandling;
    };
    // A move at (-1, 70000) arrives as 16-bit unsigned values, 65535 and 70000 − 65536 = 4464.
    // Char 0xE9 reaches OnChar as a signed char, 233 − 256 = -23. A system key other than Alt
    // reaches no operation but still gets default handling. The named system commands are
    // swallowed, while the other one goes to the default.
    const Case cases[] = {
        {Msg(MessageType::MouseMove, 5, 6), 0, {"move 5 6"}, true},
        {Msg(MessageType::MouseMove, -1, 70000), 0, {"move 65535 4464"}, true},
        {Msg(MessageType::LButtonDown, 7, 8), 0, {"ldown 7 8"}, true},
        {Msg(MessageType::LButtonUp, 7, 8), 0, {"lup 7 8"}, true},
        {Msg(MessageType::LButtonDblClk, 7, 8), 0, {"dblclk 7 8"}, false},
        {Msg(MessageType::RButtonDown, 7, 8), 0, {"rdown 7 8"}, false},
        {Msg(MessageType::RButtonUp, 7, 8), 0, {"rup 7 8"}, false},
        {Msg(MessageType::KeyDown, 0, 0, 65), 3, {"keydown 65 3"}, false},
        {Msg(MessageType::KeyUp, 0, 0, 65), 1, {"keyup 65 1"}, false},
        {Msg(MessageType::Char, 0, 0, 0xE9), 0, {"char -23 0"}, false},
        {Msg(MessageType::SysKeyDown, 0, 0, VkAlt), 4, {"keydown 18 4"}, true},
        {Msg(MessageType::SysKeyUp, 0, 0, VkAlt), 0, {"keyup 18 0"}, true},
        {Msg(MessageType::SysKeyDown, 0, 0, 'X'), 4, {}, true},
        {Msg(MessageType::SysCommand, 0, 0, 0, ScMove), 0, {}, false},
        {Msg(MessageType::SysCommand, 0, 0, 0, ScMaximize), 0, {}, false},
        {Msg(MessageType::SysCommand, 0, 0, 0, ScKeyMenu), 0, {}, false},
        {Msg(MessageType::SysCommand, 0, 0, 0, 0xF020), 0, {}, true},
        {Msg(MessageType::Activate), 0, {"activate"}, false},
        {Msg(MessageType::ShowWindow), 0, {"paint percall"}, false},
        {Msg(MessageType::Paint), 0, {"paint"}, false},
    };
    for (const Case& c : cases) {
        RecordingWindow window;
        ASSERT_TRUE(window.CreateWindow());
        window.platform->SetModifiers(c.modifiers);
        // Default handling is judged by whether the platform's list grew during this one message.
        size_t handledBefore = window.platform->DefaultHandled().size();
        window.HandleMessage(c.message);
        SCOPED_TRACE(static_cast<int>(c.message.type));
        EXPECT_EQ(window.calls, c.calls);
        EXPECT_EQ(window.platform->DefaultHandled().size() > handledBefore, c.defaultHandling);
    }
}

TEST(MessageMapping, MenuCommandsMatchTheLowSixteenBits) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.menuItems.push_back(std::make_unique<MenuItem>(MenuItem{7}));
    window.menuItems.push_back(std::make_unique<MenuItem>(MenuItem{8}));
    // Only the low 16 bits of the code choose the item, so 0x10007 reaches item 7.
    window.HandleMessage(Msg(MessageType::Command, 0, 0, 0, 0x10007));
    EXPECT_EQ(window.calls, std::vector<std::string>{"menu 7"});
}

TEST(Closing, AltF4AsksFirstAndClosesTheSecondTime) {
    // Both the F4 system key and the close system command go through OnCloseRequest.
    for (PlatformMessage request : {Msg(MessageType::SysKeyDown, 0, 0, VkF4),
                                    Msg(MessageType::SysCommand, 0, 0, 0, ScClose)}) {
        RecordingWindow window(/*confirmCloseAtOnce=*/false);
        ASSERT_TRUE(window.CreateWindow());
        // The first request only sets closing, and the second, at 20, closes without asking again.
        window.platform->PostAt(10, request);
        window.platform->PostAt(20, request);
        window.platform->PostAt(5000, Msg(MessageType::Quit, 0, 0, 0, 9));
        EXPECT_EQ(window.RunMessageLoop(), 0);  // ended by the destroyed window, not the late quit
        EXPECT_EQ(window.calls, (std::vector<std::string>{"closerequest", "destroy"}));
        EXPECT_FALSE(window.platform->WindowExists());
        // A clock of 20 shows the loop ended at the second request and not at 5000.
        EXPECT_EQ(window.platform->NowMs(), 20u);
    }
}

TEST(Closing, TheDefaultCloseRequestClosesAtOnce) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.platform->PostAt(10, Msg(MessageType::SysKeyDown, 0, 0, VkF4));
    window.RunMessageLoop();
    EXPECT_EQ(window.calls, (std::vector<std::string>{"closerequest", "destroy"}));
    // The base close request has set closing before the window was destroyed.
    EXPECT_TRUE(window.closing);
}

TEST(Create, FailuresAreReportedAndCleanedUp) {
    RecordingWindow refusing;
    refusing.createResult = false;
    // A refusing OnCreate makes Create fail and still runs OnDestroy, so the clean-up happens.
    EXPECT_FALSE(refusing.CreateWindow());
    EXPECT_EQ(refusing.calls, std::vector<std::string>{"destroy"});

    // Without an attached platform, Create fails and the loop returns 0 at once.
    OWindow withoutPlatform;
    EXPECT_FALSE(withoutPlatform.Create("Main", "OMainWindow", 800, 600, ShowNormal));
    EXPECT_EQ(withoutPlatform.RunMessageLoop(), 0);
}

TEST(Placement, MoveToStoresAndPlacesButNotInFullScreen) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.MoveTo(100, 50, 400, 400);
    EXPECT_EQ(window.platform->Placement(), (Rect{100, 50, 500, 450}));
    // A zero width and height keep the previous 400 × 400, so only the position changes.
    window.MoveTo(10, 20, 0, 0);
    EXPECT_EQ(window.platform->Placement(), (Rect{10, 20, 410, 420}));

    ASSERT_TRUE(window.EnterFullScreen());
    // In full screen MoveTo stores nothing, which keeps the windowed position and size to return
    // to.
    window.MoveTo(300, 300, 800, 600);
    EXPECT_EQ(window.x, 10);
    EXPECT_EQ(window.y, 20);
    EXPECT_EQ(window.width, 400);
}

TEST(Placement, FirstNonEmptyResizeAfterActivationRestoresThePosition) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    // Handles every queued message, as the frame loop would between ticks.
    auto drain = [&] {
        PlatformMessage message;
        while (window.platform->PeekMessage(message)) window.HandleMessage(message);
    };
    window.MoveTo(100, 50, 800, 600);
    // ShowRestored(false) minimises: the window gets an activate and an empty resize, "size 0 0",
    // and neither restores the position.
    window.ShowRestored(false);
    drain();
    window.platform->PlaceWindow(0, 0, 800, 600);  // the desktop moved it while minimised
    window.ShowRestored(true);
    drain();
    // The first non-empty resize after the second activation puts the window back at the stored
    // 100, 50, undoing the desktop's move, and clears restorePending.
    EXPECT_EQ(window.platform->Placement(), (Rect{100, 50, 900, 650}));
    EXPECT_FALSE(window.restorePending);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"paint percall", "activate", "size 0 0", "activate", "size 800 600"}));
}

TEST(Placement, ShowingTellsTheWindowOnceAndMinimisedShowsLoseTheClientArea) {
    RecordingWindow shownByMove;
    ASSERT_TRUE(shownByMove.CreateWindow());
    shownByMove.MoveTo(10, 10, 800, 600);  // placing shows the window
    shownByMove.ShowAndUpdate();
    shownByMove.ShowAndUpdate();
    PlatformMessage message;
    while (shownByMove.platform->PeekMessage(message)) shownByMove.HandleMessage(message);
    // Each ShowAndUpdate paints directly, but the ShowWindow message comes only once for the
    // placing and both shows.
    EXPECT_EQ(shownByMove.calls, (std::vector<std::string>{"paint", "paint", "paint percall"}));

    RecordingWindow minimised;
    ASSERT_TRUE(minimised.Create("Main", "OMainWindow", 800, 600, ShowMinimized));
    minimised.ShowAndUpdate();
    while (minimised.platform->PeekMessage(message)) minimised.HandleMessage(message);
    EXPECT_TRUE(minimised.platform->IsMinimized());
    // A window created minimised ends with an empty client area.
    EXPECT_EQ(minimised.calls.back(), "size 0 0");
}

TEST(Placement, ThePointerStaysOnTheDesktopWhileTheWindowMoves) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.MoveTo(100, 50, 800, 600);
    window.platform->PostAt(5, Msg(MessageType::LButtonDown, 30, 40));
    window.platform->PostAt(10, Msg(MessageType::Quit));
    window.RunMessageLoop();
    int x = 0, y = 0;
    // The click at (30, 40) leaves the pointer there in client terms, which is (130, 90) on the
    // desktop.
    window.GetCursorClientPos(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);

    window.MoveTo(110, 45, 0, 0);  // a drag by (10, -5) leaves the pointer behind
    window.GetCursorClientPos(x, y);
    // The pointer keeps its desktop spot, so in client terms it is at 130 − 110 = 20 and 90 − 45 =
    // 45.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 45);

    // The platform's SetCursorPos reads back unchanged through GetCursorClientPos, so it takes
    // client coordinates.
    window.platform->SetCursorPos(7, 8);
    window.GetCursorClientPos(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(FullScreen, EnterTwiceAndLeave) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.MoveTo(30, 40, 800, 600);
    window.SetWindowRegion({0, 0, 800, 600}, 30, 30);
    ASSERT_TRUE(window.EnterFullScreen());
    EXPECT_TRUE(window.fullScreen);
    // A second enter while already in full screen still succeeds.
    EXPECT_TRUE(window.EnterFullScreen());
    EXPECT_EQ(window.platform->Shape(), std::vector<Rect>{(Rect{0, 0, 800, 600})});  // rounded corners dropped

    // An activation and a resize in full screen do not move the window.
    window.HandleMessage(Msg(MessageType::Activate));
    // Neither message sets restorePending, so full screen leaves the placement untouched.
    window.HandleMessage(Msg(MessageType::Size));
    EXPECT_FALSE(window.restorePending);
    EXPECT_EQ(window.platform->Placement(), (Rect{30, 40, 830, 640}));

    EXPECT_TRUE(window.LeaveFullScreen());
    EXPECT_FALSE(window.fullScreen);
    EXPECT_FALSE(window.platform->IsFullScreen());
    // Leaving puts the window back where MoveTo placed it.
    EXPECT_EQ(window.platform->Placement(), (Rect{30, 40, 830, 640}));
}

TEST(FullScreen, UnavailableLeavesTheWindowAsItWas) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.MoveTo(30, 40, 800, 600);
    // With full screen unavailable, the enter must fail without touching the flag or the
    // placement.
    window.platform->SetFullScreenAvailable(false);
    EXPECT_FALSE(window.EnterFullScreen());
    EXPECT_FALSE(window.fullScreen);
    EXPECT_EQ(window.platform->Placement(), (Rect{30, 40, 830, 640}));
}

// At twice the size the window covers twice the desktop, while the game goes on placing it,
// reading its client area, its pointer and the screen in picture pixels.
TEST(DoubleSize, TheWindowDoublesWhileTheGameKeepsPicturePixels) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    window.platform->SetScreenSize(1920, 1200);
    window.MoveTo(100, 50, 800, 600);
    window.SetWindowRegion({0, 0, 800, 600}, 30, 30);
    // Doubling keeps the window's desktop top-left and doubles its size, so 800 × 600 becomes 1600
    // × 1200 from (100, 50).
    window.SetWindowScale(2);
    EXPECT_EQ(window.WindowScale(), 2);
    EXPECT_EQ(window.platform->Placement(), (Rect{100, 50, 1700, 1250}));
    PlatformMessage message;
    while (window.platform->PeekMessage(message)) window.HandleMessage(message);
    // The game still sees an 800 × 600 client area.
    EXPECT_EQ(window.width, 800);
    EXPECT_EQ(window.height, 600);
    int w = 0, h = 0;
    window.GetScreenSize(w, h);
    // The screen is reported in picture pixels: 1920 / 2 and 1200 / 2.
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 600);

    window.MoveTo(80, 0, 0, 0);
    // MoveTo positions are picture pixels, doubled on the desktop, so 80 becomes 160.
    EXPECT_EQ(window.platform->Placement(), (Rect{160, 0, 1760, 1200}));
    // The window region is scaled as well: its bands run from 0 to 1200 and reach 1600 wide.
    const std::vector<Rect>& shape = window.platform->Shape();
    ASSERT_FALSE(shape.empty());
    EXPECT_EQ(shape.front().top, 0);
    EXPECT_EQ(shape.back().bottom, 1200);
    int widest = 0;
    for (const Rect& band : shape) widest = std::max(widest, band.right);
    EXPECT_EQ(widest, 1600);

    // The pointer: a message at a picture position puts it there; it stays on the desktop when
    // the window moves by a picture pixel, which is two desktop pixels.
    window.platform->PostAt(0, Msg(MessageType::LButtonDown, 30, 40));
    while (window.platform->PeekMessage(message)) window.HandleMessage(message);
    int x = 0, y = 0;
    window.GetCursorClientPos(x, y);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    window.MoveTo(90, 0, 0, 0);
    window.GetCursorClientPos(x, y);
    // A move of 10 picture pixels shifts the window 20 desktop pixels, so the still pointer ends
    // 10 picture pixels nearer the left edge: 30 − 10 = 20.
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 40);

    // Full screen shows the picture its own way; leaving it brings back the doubled window.
    ASSERT_TRUE(window.EnterFullScreen());
    EXPECT_TRUE(window.LeaveFullScreen());
    // Leaving full screen brings back the doubled window at the last MoveTo, 90 × 2 = 180.
    EXPECT_EQ(window.platform->Placement(), (Rect{180, 0, 1780, 1200}));

    window.SetWindowScale(1);
    // Back at single size the top-left stays and the size halves, and the screen is again reported
    // at its full desktop size.
    EXPECT_EQ(window.platform->Placement(), (Rect{180, 0, 980, 600}));
    window.GetScreenSize(w, h);
    EXPECT_EQ(w, 1920);
}

// A 4 × 3 picture whose pixel (x, y) has the colour 0x0000xy.
struct TestPicture {
    // Only the first byte of each pixel is set, the low byte of the colour, to x × 16 + y, so
    // pixel (2, 1) reads 0x21.
    TestPicture() {
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) bytes[y * 12 + x * 3] = static_cast<uint8_t>(x * 16 + y);
    }
    uint8_t bytes[36] = {};
    // Top-down rows of 4 pixels of 3 bytes each, which gives a stride of 12.
    PixelView view{bytes, 4, 3, 12};
};

TEST(Presentation, CopiesOnlyTheRectangleAskedForAndShowsOncePerChange) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    // Scheduled inside the loop so that both presents fall within one tick.
    window.platform->ScheduleAt(5, [&] {
        TestPicture picture;
        Rect source{1, 1, 3, 2};
        // The source rectangle lands at its own position offset by the destination, so source (1,
        // 1) goes to (101, 201). The null view then presents nothing.
        window.PresentBitmap(&picture.view, 100, 200, &source);
        window.PresentBitmap(nullptr, 0, 0);
    });
    window.platform->PostAt(100, Msg(MessageType::Quit));
    window.RunMessageLoop();

    const FrameBuffer& frame = window.platform->Frame();
    EXPECT_EQ(frame.Pixel(101, 201), 0x11);
    EXPECT_EQ(frame.Pixel(102, 201), 0x21);
    EXPECT_EQ(frame.Pixel(103, 201), 0);
    EXPECT_EQ(frame.Pixel(101, 202), 0);
    EXPECT_EQ(frame.Pixel(100, 200), 0);
    EXPECT_EQ(window.platform->FramesShown(), 1);  // ticks that draw nothing show nothing
    // The one show covers only the copied 2 × 1 rectangle.
    EXPECT_EQ(window.platform->LastShownRects(), (std::vector<Rect>{{101, 201, 103, 202}}));
}

TEST(Presentation, ReversedRectangleUsesItsWidthFromTheLeftEdge) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    TestPicture picture;
    // Right lies left of left: the width is taken as 1 from x = 1, so only source (1, 0) is
    // copied.
    Rect reversed{1, 0, 0, 1};
    window.PresentBitmap(&picture.view, 0, 0, &reversed);
    EXPECT_EQ(window.platform->Frame().Pixel(1, 0), 0x10);
    EXPECT_EQ(window.platform->Frame().Pixel(2, 0), 0);
}

TEST(Presentation, ShowingAndInvalidatingEraseToTheBackgroundAndPaint) {
    RecordingWindow window;
    // Set before creation, this is the colour that erasing uses.
    window.backgroundColour = 0xF9E1D6;
    ASSERT_TRUE(window.CreateWindow());
    TestPicture picture;
    window.paintView = &picture.view;
    // Showing erases the whole frame to the background and then paints the picture over its top
    // left.
    window.ShowAndUpdate();
    EXPECT_TRUE(window.platform->IsShown());
    EXPECT_EQ(window.platform->Frame().Pixel(799, 599), 0xF9E1D6);
    EXPECT_EQ(window.platform->Frame().Pixel(3, 2), 0x32);
    EXPECT_EQ(window.calls, std::vector<std::string>{"paint"});

    window.paintView = nullptr;
    window.backgroundColour = 0x123456;  // the erase colour is fixed when the window is created
    Rect area{0, 0, 2, 2};
    // Invalidating erases the area in the creation colour and calls OnPaint, and with no view set
    // the erased area stays background.
    window.InvalidateArea(&area);
    EXPECT_EQ(window.platform->Frame().Pixel(1, 1), 0xF9E1D6);
    EXPECT_EQ(window.platform->Frame().Pixel(3, 2), 0x32);
    EXPECT_EQ(window.calls.back(), "paint");
}

TEST(Presentation, APaintChangesOnlyTheAreaItRepairs) {
    RecordingWindow window;
    window.backgroundColour = 0xF9E1D6;
    ASSERT_TRUE(window.CreateWindow());
    TestPicture picture;
    window.paintView = &picture.view;
    window.ShowAndUpdate();

    // Every byte changes, so each pixel that is repainted reads 0x777777 and any pixel still
    // showing its old value was not repainted.
    for (uint8_t& byte : picture.bytes) byte = 0x77;
    Rect area{1, 1, 3, 2};
    // The paint presents the whole picture, yet only the invalidated area changes and is shown.
    window.InvalidateArea(&area);
    const FrameBuffer& frame = window.platform->Frame();
    EXPECT_EQ(frame.Pixel(1, 1), 0x777777);
    EXPECT_EQ(frame.Pixel(2, 1), 0x777777);
    EXPECT_EQ(frame.Pixel(0, 1), 0x01);  // outside the area: the picture painted before
    EXPECT_EQ(frame.Pixel(3, 1), 0x31);
    EXPECT_EQ(frame.Pixel(1, 2), 0x12);
    EXPECT_EQ(window.platform->LastShownRects(), std::vector<Rect>{area});

    // Outside a paint the whole rectangle asked for is copied.
    window.PresentBitmap(&picture.view, 0, 0);
    EXPECT_EQ(frame.Pixel(3, 2), 0x777777);
}

TEST(WindowServices, TitleClipboardMessagesAndAddresses) {
    RecordingWindow window;
    ASSERT_TRUE(window.CreateWindow());
    EXPECT_STREQ(window.caption, "Main");
    // SetTitle formats its arguments in printf style.
    window.SetTitle("%s %d", "Rubello", 2);
    EXPECT_EQ(window.platform->Title(), "Rubello 2");
    window.SetTitle("%s", std::string(2000, 'a').c_str());
    // A 2000-character title is cut to 1023 characters.
    EXPECT_EQ(std::string(window.caption).size(), 1023u);

    std::string text = "old";
    // An empty clipboard leaves the string as it was.
    window.ReadClipboardText(text, 100);
    EXPECT_EQ(text, "old");
    window.platform->SetClipboardText(std::string("abc\0def", 7));
    // Reading stops at the first NUL, and in the next read at the limit of 4.
    window.ReadClipboardText(text, 100);
    EXPECT_EQ(text, "abc");
    window.platform->SetClipboardText("abcdef");
    window.ReadClipboardText(text, 4);
    EXPECT_EQ(text, "abcd");

    // ShowMessage formats its text and shows it through the platform in a box with an empty title.
    ShowMessage("Error: file %s not found. Please reinstall game.", "clp/1.clp");
    ASSERT_EQ(window.platform->MessageBoxes().size(), 1u);
    EXPECT_EQ(window.platform->MessageBoxes()[0].title, "");
    EXPECT_EQ(window.platform->MessageBoxes()[0].text, "Error: file clp/1.clp not found. Please reinstall game.");

    // The address passes on unaltered, shell-like text included. One that starts with a dash, or
    // that holds a NUL, is refused, so only the first reaches the platform.
    EXPECT_TRUE(OpenDocument("https://example.org/a?b=$(x)"));
    EXPECT_FALSE(OpenDocument("--help"));
    EXPECT_FALSE(OpenDocument(std::string("https://example.org/\0--help", 26)));
    EXPECT_EQ(window.platform->OpenedAddresses(), std::vector<std::string>{"https://example.org/a?b=$(x)"});
}

TEST(Headless, TheFrameIsSavedAsAPngOfThePicture) {
    RecordingWindow window;
    window.backgroundColour = 0xF9E1D6;
    ASSERT_TRUE(window.CreateWindow());
    TestPicture picture;
    window.paintView = &picture.view;
    window.ShowAndUpdate();
    const testing::TempFolder folder("rubello-frame");
    const std::string path = folder.File("frame.png");
    // The headless platform writes the current frame as a PNG.
    ASSERT_TRUE(window.platform->SaveFramePng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // The file is read back with libpng's simplified API as 8-bit RGB rows.
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 800u);
    EXPECT_EQ(image.height, 600u);
    // Red, green and blue are packed into one value, so red maps to the high byte of the frame's
    // colour value.
    auto at = [&](int x, int y) { const uint8_t* p = &rgb[(y * 800 + x) * 3]; return p[0] << 16 | p[1] << 8 | p[2]; };
    EXPECT_EQ(at(3, 2), 0x32);
    EXPECT_EQ(at(799, 599), 0xF9E1D6);

    // Saving fails when the path's folder cannot be created.
    EXPECT_FALSE(window.platform->SaveFramePng("/proc/rubello/frame.png"));
}

}  // namespace
}  // namespace rubello
