// Clips: frame and child bookkeeping, the animation step with its frame commands, copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

#include "common/due_time.h"
#include "graphics/OClip.h"

using namespace rubello;

namespace {

// Records the hooks a subclass sees.
class RecordingClip : public OClip {
public:
    // Each call appends its two parameters in call order, so a test can compare the whole sequence
    // of events against an expected vector.
    void OnFrameEvent(int p1, int p2) override { events.push_back({p1, p2}); }
    void OnDie() override { ++deaths; }
    void OnFrameChanged() override { ++frameChanges; }

    std::vector<std::pair<int, int>> events;
    int deaths = 0;
    int frameChanges = 0;
};

// Returns an owned bitmap made by Create with the given size and colour. The default width of 2 is
// what the bounds test's arithmetic relies on.
std::unique_ptr<OBitmap> Frame(int w = 2, int h = 2, int colour = 0) {
    auto b = std::make_unique<OBitmap>();
    b->Create(w, h, colour);
    return b;
}

// Frame i is 2+i wide and uses colour i, so the frames differ. With two frames the widths are 2
// and 3, which is why the first test expects clip.width to be 3.
void AddFrames(OClip& clip, int n) {
    for (int i = 0; i < n; ++i) clip.AddFrame(Frame(2 + i, 2, i));
}

}  // namespace

// Frames and children exclude each other: adding one kind is expected to discard the other. The
// parent's size and display follow the frame it currently shows, whether that frame is its own or
// a child's.
TEST(Clip, FramesAndChildrenReplaceEachOther) {
    OClip clip;
    AddFrames(clip, 2);
    EXPECT_EQ(clip.frameCount, 2);
    EXPECT_EQ(clip.width, 3);
    EXPECT_EQ(clip.display[0], clip.frames[0].get());
    // A null frame is refused by returning null, and it is not counted.
    EXPECT_EQ(clip.AddFrame(nullptr), nullptr);

    // The child's 5×7 frame is expected to set the parent's width and height and its first display
    // slot.
    OClip* child = clip.AddChild();
    EXPECT_TRUE(clip.frames.empty()) << "a child empties a clip with frames";
    EXPECT_EQ(clip.childCount, 1);
    child->AddFrame(Frame(5, 7));
    EXPECT_EQ(clip.width, 5) << "the parent grows with its children's frames";
    EXPECT_EQ(clip.height, 7);
    EXPECT_EQ(clip.display[0], child->frames[0].get());

    clip.AddFrame(Frame());
    EXPECT_TRUE(clip.children.empty()) << "a frame empties a clip with children";
    EXPECT_EQ(clip.frameCount, 1);
}

// The lambda captures nothing, so it reaches the local counter through a static pointer. Each of
// the three SetFrame calls is expected to fire both the virtual hook and the callback, even when
// the index wraps.
TEST(Clip, SetFrameWrapsAndNotifies) {
    RecordingClip clip;
    AddFrames(clip, 3);
    int calls = 0;
    static int* counter;
    counter = &calls;
    clip.frameChanged = [](OClip*) { ++*counter; };
    // A nonzero accumulator shows that SetFrame resets it to 0.
    clip.timeAcc = 50;
    clip.SetFrame(2, -1);
    EXPECT_EQ(clip.currentFrame, 2);
    EXPECT_EQ(clip.timeAcc, 0);
    EXPECT_EQ(clip.display[0], clip.frames[2].get());
    // With 3 frames, index 3 wraps to 0, and -1 is also expected to land on 0.
    clip.SetFrame(3, -1);
    EXPECT_EQ(clip.currentFrame, 0);
    clip.SetFrame(-1, -1);
    EXPECT_EQ(clip.currentFrame, 0);
    EXPECT_EQ(clip.frameChanges, 3);
    EXPECT_EQ(calls, 3);
}

// The default delay is borne out as 100 ms: 60 + 39 = 99 does not advance, and one more ms does. A
// 250 ms tick moves only one frame and drops the leftover 150 ms instead of carrying it, so
// timeAcc is 0.
TEST(ClipTick, OneStepPerDelayAndTheRestIsDropped) {
    OClip clip;
    AddFrames(clip, 3);
    clip.Tick(250);
    EXPECT_EQ(clip.currentFrame, 1);
    EXPECT_EQ(clip.timeAcc, 0);
    clip.Tick(60);
    clip.Tick(39);
    EXPECT_EQ(clip.currentFrame, 1);
    clip.Tick(1);
    EXPECT_EQ(clip.currentFrame, 2);
}

// The lifetime counts down and stops at 0 (30 → 10 → 0) without calling OnDie. A bounded clip dies
// once its right edge passes boundsRight: 98 + 2 = 100 is still inside, while 99 + 2 = 101 calls
// OnDie and sets lifetime to 0.
TEST(ClipTick, LifetimeCountsDownAndBoundsKill) {
    RecordingClip clip;
    AddFrames(clip, 1);
    clip.lifetime = 30;
    clip.Tick(20);
    EXPECT_EQ(clip.lifetime, 10);
    clip.Tick(20);
    EXPECT_EQ(clip.lifetime, 0);
    EXPECT_EQ(clip.deaths, 0);

    RecordingClip bounded;
    AddFrames(bounded, 1);
    bounded.bounded = true;
    bounded.boundsLeft = 0;
    bounded.boundsTop = 0;
    bounded.boundsRight = 100;
    bounded.boundsBottom = 100;
    bounded.x = 98;  // 98 + width 2 = 100 still inside
    bounded.Tick(1);
    EXPECT_EQ(bounded.deaths, 0);
    bounded.x = 99;
    bounded.Tick(1);
    EXPECT_EQ(bounded.deaths, 1);
    EXPECT_EQ(bounded.lifetime, 0);
}

// Each case puts one command on one frame of a four-frame clip and runs a single 100 ms step. The
// case names give the meaning of each code as tested. For example, "jump and stop" starts on frame
// 1 with code 4 and p1 3, and ends on frame 3, stopped; p2 has no visible effect there.
TEST(ClipTick, FrameCommandsOnAClipWithFrames) {
    struct Case {
        const char* what;
        int frame, command, p1, p2;
        bool startStopped;
        int expectFrame;
        bool expectStopped;
    } cases[] = {
        {"advance", 1, 0, 0, 0, false, 2, false},
        {"advance wraps", 3, 0, 0, 0, false, 0, false},
        {"stopped does not advance", 1, 0, 0, 0, true, 1, true},
        {"stop", 2, 1, 0, 0, false, 2, true},
        {"jump loops back", 3, 3, 0, 0, false, 0, false},
        {"jump ignored when stopped", 3, 3, 0, 0, true, 3, true},
        {"jump and stop", 1, 4, 3, 1000, false, 3, true},
        {"jump and stop even when stopped", 1, 4, 2, 0, true, 2, true},
        {"unknown command", 1, 77, 0, 0, false, 1, false},
    };
    for (const Case& c : cases) {
        OClip clip;
        AddFrames(clip, 4);
        // The command goes on the same frame SetFrame selects, so the single tick runs exactly
        // that frame's command.
        clip.SetFrameCommand(c.command, c.p1, c.p2, c.frame, -1);
        clip.SetFrame(c.frame, -1);
        // The stopped state is set after SetFrame, so the case controls it directly.
        clip.stopped = c.startStopped;
        clip.Tick(100);
        EXPECT_EQ(clip.currentFrame, c.expectFrame) << c.what;
        EXPECT_EQ(clip.stopped, c.expectStopped) << c.what;
    }
}

// On a clip with its own frames, the event hook fires with (11, 12) and the clip still advances.
// The die command on frame 1 calls OnDie and sets lifetime to 0.
TEST(ClipTick, EventAndDieGoToTheParentWhenThereIsOne) {
    RecordingClip single;
    AddFrames(single, 2);
    single.SetFrameCommand(5, 11, 12, 0, -1);
    single.Tick(100);
    EXPECT_EQ(single.events, (std::vector<std::pair<int, int>>{{11, 12}}));
    EXPECT_EQ(single.currentFrame, 1) << "an event then advances";
    single.SetFrameCommand(2, 0, 0, 1, -1);
    single.Tick(100);
    EXPECT_EQ(single.deaths, 1);
    EXPECT_EQ(single.lifetime, 0);

    // Commands addressed to child 0 are stored on the child's frames. Their event and die hooks
    // are expected on the parent, and only the parent's lifetime drops to 0.
    RecordingClip parent;
    AddFrames(*parent.AddChild(), 2);
    parent.SetFrameCommand(5, 1, 2, 0, 0);
    parent.SetFrameCommand(2, 0, 0, 1, 0);
    parent.Tick(100);
    EXPECT_EQ(parent.events, (std::vector<std::pair<int, int>>{{1, 2}}));
    parent.Tick(100);
    EXPECT_EQ(parent.deaths, 1) << "a child's die command kills the parent";
    EXPECT_EQ(parent.lifetime, 0);
    // The child's lifetime stays at -1, so the die command did not touch it.
    EXPECT_EQ(parent.children[0]->lifetime, -1);
}

// On a child frame, the jump's p1 is the frame and p2 the child. Jumping to child 2, frame 1 makes
// the parent's frameCount become child 2's count, and its display show that child's frame.
TEST(ClipTick, ChildCommandsSwitchTheParent) {
    OClip clip;
    for (int c = 0; c < 3; ++c) AddFrames(*clip.AddChild(), 3);
    clip.SetFrame(0, 0);
    // Child 0, frame 0: jump to child 2, frame 1.
    clip.SetFrameCommand(3, 1, 2, 0, 0);
    clip.Tick(100);
    EXPECT_EQ(clip.currentChild, 2);
    EXPECT_EQ(clip.currentFrame, 1);
    EXPECT_EQ(clip.frameCount, 3);
    EXPECT_EQ(clip.display[0], clip.children[2]->frames[1].get());

    // Child 2, frame 1: jump within the same child and stop; the stop reaches the parent.
    clip.SetFrameCommand(4, 2, 1000, 1, 2);
    clip.Tick(100);
    EXPECT_EQ(clip.currentChild, 2);
    EXPECT_EQ(clip.children[2]->currentFrame, 2);
    EXPECT_TRUE(clip.stopped);
    EXPECT_TRUE(clip.children[2]->stopped);

    // A stopped parent holds its children still.
    clip.Tick(100);
    EXPECT_EQ(clip.children[2]->currentFrame, 2);
}

// Everything a tick can change that anyone outside the clip could notice.
auto Observed(const RecordingClip& clip) {
    // Lifetime is reduced to "reached zero", so a countdown changes the observation only when it
    // ends, not on every 1 ms tick.
    return std::make_tuple(clip.currentFrame, clip.currentChild, clip.stopped, clip.lifetime == 0,
                           clip.events.size(), clip.deaths, clip.frameChanges);
}

// The clip's own estimate of when a tick next changes it must match what 1 ms ticks show: no
// change before it, a change on the tick that reaches it.
TEST(ClipDue, NextDueIsTheFirstTickThatChangesSomething) {
    struct Case {
        const char* what;
        std::function<void(RecordingClip&)> build;
        int expected;  // ms, or NeverDue
    } cases[] = {
        {"advancing", [](RecordingClip& c) { AddFrames(c, 3); c.timeAcc = 30; }, 70},
        {"a single frame never advances", [](RecordingClip& c) { AddFrames(c, 1); }, NeverDue},
        {"stopped", [](RecordingClip& c) { AddFrames(c, 3); c.stopped = true; }, NeverDue},
        {"stop", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(1, 0, 0, 0, -1); c.frameDelay = 50; }, 50},
        {"stop when stopped", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(1, 0, 0, 0, -1); c.stopped = true; }, NeverDue},
        {"jump", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(3, 1, 0, 0, -1); }, 100},
        {"jump when stopped", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(3, 1, 0, 0, -1); c.stopped = true; }, NeverDue},
        {"die when stopped", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(2, 0, 0, 0, -1); c.stopped = true; }, 100},
        {"jump and stop when stopped", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(4, 0, 1000, 0, -1); c.stopped = true; }, 100},
        {"event when stopped", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(5, 1, 2, 0, -1); c.stopped = true; }, 100},
        {"unknown command", [](RecordingClip& c) { AddFrames(c, 2); c.SetFrameCommand(9, 0, 0, 0, -1); }, NeverDue},
        {"lifetime of a still clip", [](RecordingClip& c) { AddFrames(c, 1); c.lifetime = 40; }, 40},
        {"lifetime before the next frame", [](RecordingClip& c) { AddFrames(c, 2); c.lifetime = 250; c.frameDelay = 300; }, 250},
        {"outside its bounds", [](RecordingClip& c) {
             // A 2-wide frame at x 20 is already past boundsRight 10, so the clip is due at once
             // (0).
             AddFrames(c, 1);
             c.bounded = true;
             c.boundsLeft = c.boundsTop = 0;
             c.boundsRight = c.boundsBottom = 10;
             c.x = 20;
         }, 0},
        {"the current child", [](RecordingClip& c) {
             // SetFrame(0, 1) selects child 1, which has two frames. Its 60 ms delay, not child
             // 0's single frame, sets the due time.
             AddFrames(*c.AddChild(), 1);
             AddFrames(*c.AddChild(), 2);
             c.SetFrame(0, 1);
             c.children[1]->frameDelay = 60;
         }, 60},
        {"a stopped parent holds its child", [](RecordingClip& c) {
             AddFrames(*c.AddChild(), 2);
             c.SetFrame(0, 0);
             c.stopped = true;
         }, NeverDue},
    };
    // Every finite expectation is at most 250 ms, so 1000 ticks of 1 ms separate "changes later"
    // from "never changes".
    constexpr int Horizon = 1000;
    for (const Case& c : cases) {
        RecordingClip clip;
        c.build(clip);
        EXPECT_EQ(clip.NextDueMs(), c.expected) << c.what;
        const auto before = Observed(clip);
        int changedAt = NeverDue;
        // At t = 0 the state is compared before any tick, so changedAt is never 0. For example,
        // "advancing" has 30 of 100 ms already accumulated and first changes on tick 70.
        for (int t = 0; t <= Horizon && changedAt == NeverDue; ++t) {
            if (t > 0) clip.Tick(1);
            if (Observed(clip) != before) changedAt = t;
        }
        // Due at 0 means on the next tick, whatever its length.
        EXPECT_EQ(changedAt, c.expected == NeverDue ? NeverDue : std::max(c.expected, 1)) << c.what;
    }
}

// A child index in range limits SetFrameDelay to that child, and an out-of-range index (9) reaches
// every child. Untouched children keep the default of 100.
TEST(Clip, SettersReachEveryFrameOfEveryChild) {
    OClip clip;
    AddFrames(*clip.AddChild(), 2);
    AddFrames(*clip.AddChild(), 2);
    clip.SetFrameDelay(40, 1);
    EXPECT_EQ(clip.children[0]->frameDelay, 100);
    EXPECT_EQ(clip.children[1]->frameDelay, 40);
    clip.SetFrameDelay(30, 9);
    EXPECT_EQ(clip.children[0]->frameDelay, 30);
    EXPECT_EQ(clip.children[1]->frameDelay, 30);

    clip.children[1]->frames[1]->SetPixel(0, 0, 0xABCDEF);
    // With -1, each frame's colour key is expected to match its own pixel at (0,0). That gives
    // 0xABCDEF where it was written, and 0 for child 0's frame 0.
    clip.SetColourKey(-1);
    EXPECT_EQ(clip.children[1]->frames[1]->colourKey, 0xABCDEF);
    EXPECT_EQ(clip.children[0]->frames[0]->colourKey, 0);

    clip.SetFrameCommand(1, 2, 3, 99, 99);  // child out of range: child 0; frame: the last
    // The command lands on child 0's last frame, index 1, and keeps the command and both
    // parameters.
    EXPECT_EQ(clip.children[0]->frames[1]->command, 1);
    EXPECT_EQ(clip.children[0]->frames[1]->param2, 3);
}

// A copy rebuilds the child tree with parent pointers to itself. Its frames share the source's
// pixel data pointer but carry their own offsets, commands and levels, so SetLevel on the copy
// leaves the source at 0.
TEST(Clip, CopiesSharePixelsButNotLevels) {
    OClip source;
    source.id = 12;
    AddFrames(*source.AddChild(), 2);
    AddFrames(*source.AddChild(), 1);
    source.children[0]->frames[1]->offsetX = 5;
    source.SetFrameCommand(4, 1, 2, 1, 0);

    OClip copy(&source, 0);
    EXPECT_EQ(copy.id, 12);
    ASSERT_EQ(copy.childCount, 2);
    EXPECT_EQ(copy.frameCount, 2);
    EXPECT_EQ(copy.children[0]->parent, &copy);
    const OBitmap& f = *copy.children[0]->frames[1];
    EXPECT_EQ(f.data, source.children[0]->frames[1]->data);
    EXPECT_EQ(f.offsetX, 5);
    EXPECT_EQ(f.command, 4);
    EXPECT_EQ(f.param1, 1);
    EXPECT_EQ(copy.display[0], copy.children[0]->frames[0].get());

    copy.SetLevel(128);
    EXPECT_EQ(copy.children[1]->frames[0]->level, 128);
    EXPECT_EQ(source.children[1]->frames[0]->level, 0);

    // A copy animates like its source.
    OClip frames;
    AddFrames(frames, 3);
    // A copy of a clip with plain frames is expected to advance one frame per 100 ms, as its
    // source would.
    OClip frameCopy(&frames, 0);
    frameCopy.Tick(100);
    EXPECT_EQ(frameCopy.currentFrame, 1);

    OClip untouched;
    AddFrames(untouched, 1);
    // Copying from null leaves the existing frame in place.
    untouched.CopyFrom(nullptr, 0);
    EXPECT_EQ(untouched.frameCount, 1);
}

// A new list holds one null slot for the current frame. Pushes append after slot 0, pops remove
// from the end down to empty, and popping an empty list does nothing. A push onto an empty list
// goes to index 0.
TEST(SurfaceList, KeepsOrderAcrossTheInlineFirstEntry) {
    OBitmap a, b, c;
    SurfaceList list;
    ASSERT_EQ(list.size(), 1u);  // the current frame's slot, still empty
    EXPECT_EQ(list[0], nullptr);

    list[0] = &a;
    list.push_back(&b);
    list.push_back(&c);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], &c);

    list.pop_back();
    list.pop_back();
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], &a);
    list.pop_back();
    EXPECT_TRUE(list.empty());
    list.pop_back();  // nothing left to remove
    EXPECT_TRUE(list.empty());

    list.push_back(&c);
    EXPECT_EQ(list[0], &c);
    list.assign(2, &b);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[1], &b);
    list.clear();
    EXPECT_TRUE(list.empty());
}
