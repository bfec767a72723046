// The scene's tick: velocities and the motion factor, paths and their hooks, lifetimes,
// depth order and the clip lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/OEngine.h"
#include "engine/scene_testkit.h"

namespace rubello {
namespace {

using testkit::SolidClip;
using testkit::TestWindow;

// A clip that writes its hooks into a shared log.
class LoggingClip : public OClip {
public:
    explicit LoggingClip(std::vector<std::string>& log, std::string name = "clip")
        : log(log), name(std::move(name)) {
        // A 4×4 frame gives the clip something to draw, so the scene accepts it.
        AddFrame(testkit::SolidSurface(4, 4, 0x123456));
    }
    void OnWaypoint(const PointSpeed& p) override { log.push_back(name + " waypoint " + Point(p)); }
    void OnPathDone(const PointSpeed& p) override { log.push_back(name + " done " + Point(p)); }
    void OnDie() override { log.push_back(name + " die"); }
    void Tick(int elapsed) override {
        // Logging before the base Tick shows where the clip's own tick falls among the path and
        // removal hooks.
        log.push_back(name + " tick");
        OClip::Tick(elapsed);
    }
    static std::string Point(const PointSpeed& p) {
        // Coordinates are truncated to whole numbers in the log.
        return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
    }
    std::vector<std::string>& log;
    std::string name;
};

class LoggingScene : public OEngine {
public:
    LoggingScene(OWindow* window, std::vector<std::string>& log) : OEngine(window, 0, 0, 100, 100), log(log) {
        drawMode = 0;
    }
    void OnClipWaypoint(OClip*, const PointSpeed& p) override {
        log.push_back("scene waypoint " + LoggingClip::Point(p));
    }
    void OnClipPathDone(OClip*, const PointSpeed& p) override {
        log.push_back("scene done " + LoggingClip::Point(p));
    }
    void OnClipRemoved(OClip*) override { log.push_back("scene removed"); }
    std::vector<std::string>& log;
};

TEST(EngineMotion, VelocityScalesByWholeTickPeriodsCappedAtFive) {
    struct Case {
        int elapsed;
        double expectedX;
    };
    // Tick period 10 ms, vx = 2 per period.
    const Case cases[] = {{9, 0}, {10, 2}, {23, 4}, {49, 8}, {50, 10}, {80, 10}, {1000, 10}};
    TestWindow window(10);
    for (const Case& c : cases) {
        OEngine scene(&window, 0, 0, 100, 100);
        scene.drawMode = 0;
        OClip* clip = scene.AddClip(SolidClip(4, 4, {0xFF0000}));
        clip->vx = 2;
        clip->vy = -1;
        clip->vz = 0.5;
        scene.Tick(c.elapsed);
        EXPECT_DOUBLE_EQ(clip->x, c.expectedX) << "elapsed " << c.elapsed;
        // vy −1 and vz 0.5 per period give y = −x / 2 and z = x / 4 for every case.
        EXPECT_DOUBLE_EQ(clip->y, -c.expectedX / 2) << "elapsed " << c.elapsed;
        EXPECT_DOUBLE_EQ(clip->z, c.expectedX / 4) << "elapsed " << c.elapsed;
    }
}

TEST(EngineMotion, ClipsThatDoNotMoveKeepTheirPlace) {
    TestWindow window(10);
    OEngine scene(&window, 0, 0, 100, 100);
    scene.drawMode = 0;
    OClip* clip = scene.AddClip(SolidClip(4, 4, {0xFF0000}));
    clip->vx = 3;
    clip->path.push_back({50, 50, 0, 3});
    // With moving false neither the velocity nor the path is applied: x stays 0 and the waypoint
    // is kept.
    clip->moving = false;
    scene.Tick(10);
    EXPECT_EQ(clip->x, 0);
    EXPECT_EQ(clip->path.size(), 1u);
}

TEST(EngineMotion, PathStepsSnapOnArrivalAndReportOnce) {
    TestWindow window(10);
    std::vector<std::string> log;
    LoggingScene scene(&window, log);
    auto* clip = scene.AddClip(std::make_unique<LoggingClip>(log));
    clip->vx = 7;
    clip->vy = 1;
    // Toward (10, 0) at speed 3 per period: x reaches 3, 6 and 9, then the last step of 1 is
    // shorter than the speed, so the clip snaps to 10.
    clip->path.push_back({10, 0, 0, 3});
    std::vector<double> xs;
    for (int i = 0; i < 5; ++i) {
        scene.Tick(10);
        xs.push_back(clip->x);
    }
    const double expected[] = {3, 6, 9, 10, 10};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(xs[i], expected[i], 1e-9) << "tick " << i;
    // The path-done hooks, clip first and then scene, come in the fourth scene tick before that
    // tick's clip Tick, and are never repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"clip tick", "clip tick", "clip tick", "clip done 10,0",
                                             "scene done 10,0", "clip tick", "clip tick"}));
    // Reaching the path's end clears the velocity, so the clip stays at x 10.
    EXPECT_EQ(clip->vx, 0);
    EXPECT_EQ(clip->vy, 0);
}

TEST(EngineMotion, WaypointsReportInOrderThenThePathEnds) {
    TestWindow window(10);
    std::vector<std::string> log;
    LoggingScene scene(&window, log);
    auto* clip = scene.AddClip(std::make_unique<LoggingClip>(log));
    // From (0, 0), one period at speed 10 passes the first point, 5 away, which is reported as a
    // waypoint, not as the end.
    clip->path.push_back({0, 5, 0, 10});
    clip->path.push_back({20, 5, 0, 10});
    scene.Tick(10);
    scene.Tick(20);  // two periods: 20 pixels, exactly the remaining distance
    std::erase(log, "clip tick");
    EXPECT_EQ(log, (std::vector<std::string>{"clip waypoint 0,5", "scene waypoint 0,5", "clip done 20,5",
                                             "scene done 20,5"}));
    EXPECT_EQ(clip->x, 20);
    EXPECT_EQ(clip->y, 5);
}

TEST(EngineMotion, StepDirectionFollowsTheSlopeAndTheStraightLineRules) {
    struct Case {
        double x, y, tx, ty, speed;
        int elapsed;
        double expectedX, expectedY;
    };
    const Case cases[] = {
        // 3-4-5 triangle: m = 4/3, dx = 5 / sqrt(1 + 16/9) = 3, dy = 4.
        {0, 0, 30, 40, 5, 10, 3, 4},
        {0, 0, -30, 40, 5, 20, -6, 8},
        {100, 100, 70, 60, 5, 10, 97, 96},
        // Straight above: dx is a tiny nudge, dy the full speed.
        {10, 50, 10, 0, 4, 10, 10.00001, 46},
        {10, 50, 10, 90, 4, 30, 10.00003, 62},
        // Level with the target: the second rule decides.
        {0, 7, 40, 7, 6, 10, 6, 7.00001},
        {40, 7, 0, 7, 6, 10, 34, 7.00001},
    };
    TestWindow window(10);
    for (const Case& c : cases) {
        OEngine scene(&window, 0, 0, 100, 100);
        scene.drawMode = 0;
        OClip* clip = scene.AddClip(SolidClip(2, 2, {1}));
        clip->x = c.x;
        clip->y = c.y;
        clip->path.push_back({c.tx, c.ty, 0, c.speed});
        scene.Tick(c.elapsed);
        EXPECT_NEAR(clip->x, c.expectedX, 1e-9) << c.tx << "," << c.ty;
        EXPECT_NEAR(clip->y, c.expectedY, 1e-9) << c.tx << "," << c.ty;
    }
}

TEST(EngineMotion, ExpiredClipIsRemovedInTheSameTickAndTheNextStillTicks) {
    TestWindow window(10);
    std::vector<std::string> log;
    LoggingScene scene(&window, log);
    auto* first = scene.AddClip(std::make_unique<LoggingClip>(log, "a"));
    scene.AddClip(std::make_unique<LoggingClip>(log, "b"));
    // After the first tick 15 − 10 = 5 remains; the second tick expires the clip.
    first->lifetime = 15;
    scene.Tick(10);
    EXPECT_EQ(first->lifetime, 5);
    scene.Tick(10);
    EXPECT_EQ(log,
              (std::vector<std::string>{"a tick", "b tick", "a tick", "scene removed", "a die", "b tick"}));
    ASSERT_EQ(scene.clips.size(), 1u);
    EXPECT_EQ(static_cast<LoggingClip*>(scene.clips[0].get())->name, "b");
}

TEST(EngineMotion, PathHookThatRemovesItsClipDoesNotSkipTheNext) {
    TestWindow window(10);
    std::vector<std::string> log;
    class RemovingScene : public LoggingScene {
    public:
        using LoggingScene::LoggingScene;
        void OnClipPathDone(OClip* clip, const PointSpeed&) override { RemoveClip(clip, true); }
    } scene(&window, log);
    auto* first = scene.AddClip(std::make_unique<LoggingClip>(log, "a"));
    // The target equals the clip's place, so the path ends at once and the hook removes the clip
    // before its own Tick.
    first->path.push_back({0, 0, 0, 1});
    scene.AddClip(std::make_unique<LoggingClip>(log, "b"));
    scene.Tick(10);
    // b still ticks after a is removed, so the removal does not make the scene skip the next clip.
    EXPECT_EQ(log, (std::vector<std::string>{"a done 0,0", "b tick"}));
    EXPECT_EQ(scene.clips.size(), 1u);
}

TEST(EngineClips, AddingRefusesEmptyClipsAndRemovingHandsBackOrDestroys) {
    TestWindow window;
    OEngine scene(&window, 0, 0, 100, 100);
    EXPECT_EQ(scene.AddClip(nullptr), nullptr);
    // A clip without frames or children is refused; one child is enough to be accepted.
    EXPECT_EQ(scene.AddClip(std::make_unique<OClip>()), nullptr);
    auto withChild = std::make_unique<OClip>();
    withChild->AddChild();
    EXPECT_NE(scene.AddClip(std::move(withChild)), nullptr);
    OClip* kept = scene.AddClip(SolidClip(2, 2, {1}));
    kept->drawn.prevVisible = true;
    scene.AddClip(SolidClip(2, 2, {1}));
    // Adding resets drawn.prevVisible, so a new clip never counts as already drawn.
    EXPECT_FALSE(scene.clips.back()->drawn.prevVisible);

    // false hands the clip back to the caller instead of destroying it.
    auto handedBack = scene.RemoveClip(kept, false);
    EXPECT_EQ(handedBack.get(), kept);
    EXPECT_EQ(scene.clips.size(), 2u);
    EXPECT_EQ(scene.RemoveClip(kept, true), nullptr);  // no longer listed: nothing happens
    EXPECT_EQ(scene.clips.size(), 2u);

    OClip* dead = scene.clips[0].get();
    dead->lifetime = 0;
    // Only clips whose lifetime reached 0 are removed; each is marked −1.
    auto removed = scene.RemoveDeadClips(false);
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].get(), dead);
    EXPECT_EQ(dead->lifetime, -1);
    EXPECT_EQ(scene.clips.size(), 1u);

    auto all = scene.RemoveAllClips(false);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_TRUE(scene.clips.empty());
    // The two queued areas come from RemoveClip and RemoveDeadClips; the second RemoveClip of the
    // same clip found nothing to remove.
    EXPECT_EQ(scene.dirtyRects.size(), 2u) << "removals queue areas, emptying the scene does not";
}

TEST(EngineClips, ExpiredControlAlsoLeavesTheControlList) {
    TestWindow window;
    OEngine scene(&window, 0, 0, 100, 100);
    scene.drawMode = 0;
    auto control = std::make_unique<OClipControl>();
    control->AddFrame(testkit::SolidSurface(5, 5, 1));
    OClipControl* added = scene.AddControl(std::move(control));
    ASSERT_EQ(scene.controls.size(), 1u);
    // A lifetime of 1 runs out within one 10 ms tick.
    added->lifetime = 1;
    scene.Tick(10);
    EXPECT_TRUE(scene.clips.empty());
    EXPECT_TRUE(scene.controls.empty());
}

TEST(EngineClips, SortByDepthPutsDeeperClipsFirstAndKeepsTies) {
    TestWindow window;
    OEngine scene(&window, 0, 0, 100, 100);
    const double depths[] = {-100, 10, -100, 25, 10, -1000};
    for (int i = 0; i < 6; ++i) {
        OClip* clip = scene.AddClip(SolidClip(1, 1, {i}));
        clip->z = depths[i];
        clip->id = i;
    }
    scene.SortByDepth();
    std::vector<int> order;
    for (const auto& clip : scene.clips) order.push_back(clip->id);
    // Deeper means a larger z: 25, then 10 (ids 1, 4), −100 (ids 0, 2) and −1000; equal depths
    // keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2, 5}));
}

}  // namespace
}  // namespace rubello
