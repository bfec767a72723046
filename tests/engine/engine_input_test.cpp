// Scenes over each other, pointer routing, focus cycling, keys, characters and pasting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/OEngine.h"
#include "engine/scene_testkit.h"

namespace rubello {
namespace {

using testkit::TestWindow;

// A control that answers by its rectangle and logs what it receives.
class ProbeControl : public OClipControl {
public:
    // A 20×20 grey frame placed at (x0, y0) in scene coordinates.
    ProbeControl(std::vector<std::string>& log, std::string name, int x0, int y0)
        : log(log), name(std::move(name)) {
        AddFrame(testkit::SolidSurface(20, 20, 0x808080));
        x = x0;
        y = y0;
    }
    // Hit test in scene coordinates, right and bottom exclusive: with x 0, px 0..19 is inside.
    bool Inside(int px, int py) const { return px >= x && px < x + 20 && py >= y && py < y + 20; }
    // The return value tells the scene whether this control answered; the log records every call,
    // answered or not.
    bool OnMouseMove(int px, int py, bool held) override {
        log.push_back(name + " move " + std::to_string(px) + "," + std::to_string(py) +
                      (held ? " held" : ""));
        return Inside(px, py);
    }
    bool OnButtonDown(int px, int py) override {
        log.push_back(name + " down");
        // clicked is set only by a press inside the control; the scene's release handling reads
        // it.
        if (!Inside(px, py)) return false;
        clicked = true;
        return true;
    }
    bool OnButtonUp(int px, int py) override {
        log.push_back(name + " up");
        return Inside(px, py);
    }
    int OnKeyDown(int key, int modifiers) override {
        log.push_back(name + " key " + std::to_string(key) + " " + std::to_string(modifiers));
        // Returns 0 for every key.
        return 0;
    }
    // Only the low byte of the character is kept.
    void OnChar(int c, int /*modifiers*/) override { typed += static_cast<char>(c); }
    void SetFocus(bool focus) override {
        focused = focus;
        log.push_back(name + (focus ? " focus" : " blur"));
    }
    std::vector<std::string>& log;
    std::string name;
    std::string typed;
};

class ProbeScene : public OEngine {
public:
    // A 200×100 scene at window (x0, y0) that logs clicks and child closures into the shared log.
    ProbeScene(OWindow* window, std::vector<std::string>& log, int x0 = 0, int y0 = 0)
        : OEngine(window, x0, y0, 200, 100), log(log) {}
    void OnControlClicked(OClipControl* c) override {
        // The cast holds because every control in these scenes comes from Probe.
        log.push_back("clicked " + static_cast<ProbeControl*>(c)->name);
    }
    void OnChildClosed(OEngine* child, int result) override {
        closedChild = child;
        log.push_back("child closed " + std::to_string(result));
    }
    ProbeControl* Probe(const std::string& name, int x0, int y0) {
        return AddControl(std::make_unique<ProbeControl>(log, name, x0, y0));
    }
    std::vector<std::string>& log;
    OEngine* closedChild = nullptr;
};

TEST(EngineStack, OpeningOverAScenePausesItsDrawingAndClosingReturnsToIt) {
    TestWindow window;
    std::vector<std::string> log;
    OEngine* current = nullptr;
    ProbeScene main(&window, log);
    main.drawMode = OEngine::DrawFull;
    main.backgroundColour = 0x0000FF;
    // Opening stores the scene in current and takes the former current scene, here none, as
    // previous.
    main.Open(&current);
    EXPECT_EQ(current, &main);
    EXPECT_EQ(main.previous, nullptr);
    EXPECT_EQ(window.Shown(10, 10), 0x0000FF);

    ProbeScene dialog(&window, log, 50, 20);
    dialog.backgroundColour = 0x00FF00;
    // The dialog sits at window (50, 20), so window (60, 30) is inside it and shows its colour.
    dialog.Open(&current);
    EXPECT_EQ(current, &dialog);
    EXPECT_EQ(dialog.previous, &main);
    EXPECT_EQ(window.Shown(60, 30), 0x00FF00);

    main.Tick(10);  // the scene below skips its next drawing
    EXPECT_EQ(window.Shown(60, 30), 0x00FF00);
    EXPECT_FALSE(main.skipDraw);

    // Window (70, 40) is the scene point (70, 40) of the main scene at the origin, as its probe's
    // log entry shows.
    window.Headless().SetCursorPos(70, 40);
    log.clear();
    main.Probe("m", 10, 10);
    dialog.Close(7);
    EXPECT_EQ(current, &main);
    EXPECT_EQ(dialog.backBuffer, nullptr);
    EXPECT_EQ(dialog.previous, nullptr);
    EXPECT_TRUE(dialog.skipDraw);
    EXPECT_EQ(main.closedChild, &dialog);
    // On closing, the scene below first receives a move at the current cursor and then the child's
    // result, in that order.
    EXPECT_EQ(log, (std::vector<std::string>{"m move 70,40", "child closed 7"}));
    EXPECT_EQ(window.Shown(60, 30), 0x0000FF) << "the scene below is redrawn in full";
}

TEST(EngineStack, RedrawStackPaintsEveryLowerSceneFromTheBottom) {
    TestWindow window;
    std::vector<std::string> log;
    OEngine* current = nullptr;
    ProbeScene bottom(&window, log), middle(&window, log, 20, 20), top(&window, log, 40, 40);
    bottom.backgroundColour = 0x010101;
    middle.backgroundColour = 0x020202;
    top.backgroundColour = 0x030303;
    bottom.Open(&current);
    middle.Open(&current);
    top.Open(&current);
    // Blanking the window shows that every colour checked afterwards came from RedrawStack.
    window.Headless().FillFrame({0, 0, 800, 600}, 0);
    top.RedrawStack();
    EXPECT_EQ(window.Shown(5, 5), 0x010101);
    // Window (45, 45) lies inside all three scenes; it shows the middle colour, so the bottom is
    // painted first and the top is not painted here.
    EXPECT_EQ(window.Shown(45, 45), 0x020202) << "drawn after the bottom, not covered by the top";
}

TEST(EnginePointer, ControlsGetSceneCoordinatesAndOnlyVisibleOnesAreAsked) {
    TestWindow window;
    std::vector<std::string> log;
    ProbeScene scene(&window, log, 100, 50);
    scene.Probe("a", 0, 0);
    ProbeControl* hidden = scene.Probe("b", 0, 0);
    ProbeControl* c = scene.Probe("c", 0, 0);
    hidden->visible = false;
    // Window (105, 55) becomes scene (5, 5) for the controls; a and c both answer and the later
    // one is returned.
    EXPECT_EQ(scene.OnMouseMove(105, 55), c) << "the last control that answered";
    // Scene (200, 250) is inside no control, yet every visible control is still asked.
    EXPECT_EQ(scene.OnMouseMove(300, 300), nullptr);
    EXPECT_EQ(scene.OnLButtonDown(105, 55), c);
    EXPECT_TRUE(scene.buttonHeld);
    // While the button is held, moves pass held = true to the controls.
    scene.OnMouseMove(106, 56);
    EXPECT_EQ(log, (std::vector<std::string>{"a move 5,5", "c move 5,5", "a move 200,250", "c move 200,250",
                                             "a down", "c down", "a move 6,6 held", "c move 6,6 held"}));
}

TEST(EnginePointer, ReleaseCompletesTheFirstPressedControlOnce) {
    TestWindow window;
    std::vector<std::string> log;
    ProbeScene scene(&window, log);
    ProbeControl* a = scene.Probe("a", 0, 0);
    ProbeControl* b = scene.Probe("b", 0, 0);
    ProbeControl* far = scene.Probe("far", 100, 0);
    // The press at (5, 5) lands inside a and b, so both are marked clicked; far, at x 100, is not.
    scene.OnLButtonDown(5, 5);
    far->clicked = true;  // a press that did not end on it
    log.clear();
    EXPECT_EQ(scene.OnLButtonUp(5, 5), a);
    EXPECT_FALSE(scene.buttonHeld);
    // The release stops at a, the first control marked clicked: a gets up, the click is raised,
    // and b keeps its mark.
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "clicked a"})) << "later controls are not visited";
    EXPECT_TRUE(b->clicked);

    // The completed click is not raised again by a release that did not start on the control.
    log.clear();
    // a no longer counts as clicked and gets only the release; b is the first one still marked.
    EXPECT_EQ(scene.OnLButtonUp(5, 5), b);
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "b up", "clicked b"}));
    log.clear();
    EXPECT_EQ(scene.OnLButtonUp(5, 5), b) << "no click: the last control over the pointer";
    // Every control is now visited; far's mark is cleared without a click because (5, 5) is
    // outside it, and b, the last control under the pointer, is returned.
    EXPECT_EQ(log, (std::vector<std::string>{"a up", "b up", "far up"}));
    EXPECT_FALSE(far->clicked);
}

TEST(EngineKeys, TabMovesTheFocusToTheNextControlAndWrapsAround) {
    TestWindow window;
    std::vector<std::string> log;
    ProbeScene scene(&window, log);
    ProbeControl* a = scene.Probe("a", 0, 0);
    ProbeControl* b = scene.Probe("b", 0, 0);
    ProbeControl* c = scene.Probe("c", 0, 0);
    a->focused = true;
    // Key 9 moves the focus from the focused control to the next one in the list.
    scene.OnKeyDown(9, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a blur", "b focus"}));
    EXPECT_TRUE(b->focused);
    b->focused = false;
    c->focused = true;
    log.clear();
    // From the last control the focus wraps to the first; each change goes through SetFocus, which
    // updates the flag.
    scene.OnKeyDown(9, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"c blur", "a focus"}));
    EXPECT_TRUE(a->focused);
    EXPECT_FALSE(c->focused);
}

TEST(EngineKeys, KeysAndCharactersReachOnlyFocusedControls) {
    TestWindow window;
    std::vector<std::string> log;
    ProbeScene scene(&window, log);
    ProbeControl* a = scene.Probe("a", 0, 0);
    ProbeControl* b = scene.Probe("b", 0, 0);
    b->focused = true;
    scene.OnKeyDown(37, 1);
    // −23 cast to char is the byte 0xE9 (−23 + 256 = 233), which the control appends as is.
    scene.OnChar(-23, 0);  // a signed byte from the window: é in Windows-1252
    EXPECT_EQ(log, (std::vector<std::string>{"b key 37 1"}));
    EXPECT_EQ(b->typed, "\xE9");
    EXPECT_EQ(a->typed, "");
}

TEST(EngineKeys, PasteGivesUpToAHundredClipboardCharactersToFocusedControls) {
    struct Case {
        int key, modifiers;
        bool pastes;
    };
    // Key and modifier pairs that paste, then the same keys with modifiers that do not.
    const Case cases[] = {{86, 2, true},  {45, 1, true},  {96, 1, true},
                          {86, 0, false}, {45, 0, false}, {86, 3, false}};
    for (const Case& c : cases) {
        TestWindow window;
        std::vector<std::string> log;
        ProbeScene scene(&window, log);
        ProbeControl* focused = scene.Probe("f", 0, 0);
        ProbeControl* other = scene.Probe("o", 0, 0);
        focused->focused = true;
        // 154 clipboard characters; only the first 100 reach the control.
        window.Headless().SetClipboardText(std::string(150, 'x') + "tail");
        scene.OnKeyDown(c.key, c.modifiers);
        EXPECT_EQ(focused->typed, c.pastes ? std::string(100, 'x') : "") << c.key << " " << c.modifiers;
        EXPECT_EQ(other->typed, "");
        // A paste is not logged as a key, while every non-pasting case reaches the focused
        // control's OnKeyDown and leaves a log entry.
        EXPECT_EQ(log.empty(), c.pastes) << "a paste is not also routed as a key";
    }
}

TEST(EngineKeys, PasteWithoutAFocusedControlPastesNothing) {
    TestWindow window;
    std::vector<std::string> log;
    ProbeScene scene(&window, log);
    ProbeControl* a = scene.Probe("a", 0, 0);
    window.Headless().SetClipboardText("abc");
    // With no focused control this combination neither pastes nor reaches any control as a key.
    scene.OnKeyDown(86, 2);
    EXPECT_EQ(a->typed, "");
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace rubello
