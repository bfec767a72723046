// The scene's list of clips with work: a tick visits only them, and the scene looks exactly as
// if it had visited every clip.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/OEngine.h"
#include "engine/scene_testkit.h"

namespace rubello {
namespace {

using testkit::SolidClip;
using testkit::SolidSurface;
using testkit::TestWindow;

// A clip that logs its frame events and its death into the scene's log, each entry prefixed with
// its id. The two scenes' logs can then be compared entry for entry. It reports NextDueTellsAll as
// true.
class EventClip : public OClip {
public:
    // Only a reference to the log is kept. The vector must outlive every clip built with it;
    // AddClips passes each scene's own log.
    explicit EventClip(std::vector<std::string>& log) : log(log) {}
    bool NextDueTellsAll() const override { return true; }
    void OnFrameEvent(int p1, int p2) override {
        log.push_back(std::to_string(id) + " event " + std::to_string(p1) + "," + std::to_string(p2));
    }
    void OnDie() override { log.push_back(std::to_string(id) + " die"); }
    std::vector<std::string>& log;
};

// Linear search through the scene's clips. It returns the first clip with that id, or nullptr once
// the clip has been removed.
OClip* ById(OEngine& scene, int id) {
    for (auto& clip : scene.clips)
        if (clip->id == id) return clip.get();
    return nullptr;
}

// A scene whose path hooks restart, stop or send off other clips, in the middle of a tick.
class HookScene : public OEngine {
public:
    HookScene(OWindow* window, std::vector<std::string>& log) : OEngine(window, 0, 0, 400, 400), log(log) {
        drawMode = 0;
    }
    // Picks the clip (id × 7 + 3) % 60 and acts on it according to id % 3. For example, clip 3
    // toggles clip 24 between stopped and running, clip 4 sets frame 1 of clip 31, and clip 5
    // sends clip 38 five to the right. 6 × id never equals −3 mod 60, so a clip never picks
    // itself.
    void OnClipPathDone(OClip* clip, const PointSpeed&) override {
        log.push_back(std::to_string(clip->id) + " arrived");
        OClip* other = ById(*this, (clip->id * 7 + 3) % 60);
        // The picked clip may already have died and been removed.
        if (!other) return;
        switch (clip->id % 3) {
        case 0: other->stopped = !other->stopped; break;
        case 1: other->SetFrame(1, -1); break;
        default: other->path.push_back({other->x + 5, other->y, 0, 1}); break;
        }
    }
    void OnClipRemoved(OClip* clip) override { log.push_back(std::to_string(clip->id) + " removed"); }
    std::vector<std::string>& log;
};

// pick(8) and value % 8 index this table, so it must keep eight entries. FrameAdvance appears
// twice, so it is drawn twice as often as the others.
constexpr int Commands[] = {FrameAdvance, FrameAdvance, FrameStop, FrameDie, FrameJump,
                            FrameJumpStop, FrameEvent, 9};

// Fills both scenes with the same clips, drawn from `random`.
void AddClips(std::mt19937& random, HookScene& a, HookScene& b) {
    // Every value for a clip is drawn before the loop over both scenes. The two scenes therefore
    // get identical clips; drawing inside that loop would make them differ.
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int id = 0; id < 60; ++id) {
        const int children = pick(4) == 0 ? 2 : 0;
        const int frames = 1 + pick(4);
        const int delay = std::vector<int>{0, 10, 30, 100, 250}[static_cast<size_t>(pick(5))];
        std::vector<int> commands;
        // With two children, each child's fill takes `frames` commands through the shared counter
        // c. For example, frames 3 gives 6 commands: child 0 takes 0–2 and child 1 takes 3–5.
        for (int f = 0; f < frames * std::max(children, 1); ++f) commands.push_back(Commands[pick(8)]);
        const int jumpTo = pick(frames);
        const bool stopped = pick(2) == 0;
        // Either −1 or a value from 50 to 2049.
        const int lifetime = pick(8) == 0 ? 50 + pick(2000) : -1;
        const double x = pick(300), y = pick(300);
        const int waypoints = pick(5) == 0 ? 1 + pick(3) : 0;
        std::vector<PointSpeed> path;
        for (int w = 0; w < waypoints; ++w) path.push_back({double(pick(300)), double(pick(300)), 0, 1.0 + pick(5)});
        const double vx = pick(20) == 0 ? 1 : 0;
        for (HookScene* scene : {&a, &b}) {
            auto clip = std::make_unique<EventClip>(scene->log);
            clip->id = id;
            // Reset for each scene so both scenes hand out the same commands in the same order.
            size_t c = 0;
            auto fill = [&](OClip& target) {
                for (int f = 0; f < frames; ++f) target.AddFrame(SolidSurface(4, 4, 0x100000 * f));
                for (int f = 0; f < frames; ++f) target.SetFrameCommand(commands[c++], jumpTo, -1, f, -1);
                target.frameDelay = delay;
            };
            if (children > 0) {
                for (int k = 0; k < children; ++k) fill(*clip->AddChild());
                clip->SetFrame(0, 0);
            } else {
                fill(*clip);
            }
            clip->x = x;
            clip->y = y;
            clip->stopped = stopped;
            clip->lifetime = lifetime;
            clip->vx = vx;
            for (const PointSpeed& p : path) clip->path.push_back(p);
            // The scene takes ownership. The clip stays reachable only through the scene's list
            // and ById.
            scene->AddClip(std::unique_ptr<OClip>(std::move(clip)));
        }
    }
}

// What a player or a test could see of a scene.
std::string Look(const OEngine& scene) {
    // One line per clip, in the scene's order, so order differences fail too. A line reads like
    // "7:120,45 f2 c0 s l-1", with x and y truncated to integers.
    std::string look;
    for (const auto& clip : scene.clips)
        look += std::to_string(clip->id) + ":" + std::to_string(static_cast<int>(clip->x)) + "," +
                std::to_string(static_cast<int>(clip->y)) + " f" + std::to_string(clip->currentFrame) + " c" +
                std::to_string(clip->currentChild) + (clip->stopped ? " s" : " r") + " l" +
                std::to_string(clip->lifetime) + "\n";
    return look;
}

// One change from outside the tick (a screen's logic, input), made to the clip `id` of a scene.
void Poke(OEngine& scene, int id, int what, int value) {
    // A removed id makes this a no-op in both scenes alike.
    OClip* clip = ById(scene, id);
    if (!clip) return;
    // `what` comes from random() % 9. Cases 0–7 are listed, and 8 toggles the first child, if
    // there is one.
    switch (what) {
    case 0: clip->stopped = false; break;
    case 1: clip->stopped = true; break;
    case 2:
        clip->SetFrame(value % 4, -1);
        clip->stopped = false;
        break;
    case 3: clip->path.push_back({double(value), double(value), 0, 2}); break;
    case 4: clip->lifetime = value; break;
    case 5: clip->frameDelay = value % 200; break;
    case 6: clip->SetFrameCommand(Commands[value % 8], value % 3, -1, clip->currentFrame, -1); break;
    case 7: clip->vx = value % 2; break;
    default:
        if (!clip->children.empty()) clip->children[0]->stopped = !clip->children[0]->stopped;
        break;
    }
}

// `all` is woken fully before each tick, while `listed` keeps its own list. Any state it skips
// shows up as a difference in Look or in the logs.
TEST(EngineWork, VisitingOnlyClipsWithWorkLooksTheSameAsVisitingEveryClip) {
    TestWindow window(10);
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 random(seed);
        std::vector<std::string> listedLog, allLog;
        HookScene listed(&window, listedLog), all(&window, allLog);
        AddClips(random, listed, all);
        bool someRested = false;
        // Includes a zero-length tick and one long tick of 400 ms alongside the usual 10 ms.
        const int elapsedTimes[] = {10, 10, 10, 10, 10, 0, 23, 57, 400};
        for (int tick = 0; tick < 400; ++tick) {
            // Every clip of `all` is put back on its list: its tick visits every clip.
            for (auto& clip : all.clips) clip->Wake();
            // The poke is drawn once and applied to both scenes, so they stay in step.
            if (random() % 3 == 0) {
                const int id = static_cast<int>(random() % 60), what = static_cast<int>(random() % 9),
                          value = static_cast<int>(random() % 1000);
                Poke(listed, id, what, value);
                Poke(all, id, what, value);
            }
            const int elapsed = elapsedTimes[random() % std::size(elapsedTimes)];
            listed.Tick(elapsed);
            all.Tick(elapsed);
            ASSERT_EQ(Look(listed), Look(all)) << "seed " << seed << ", tick " << tick;
            ASSERT_EQ(listedLog, allLog) << "seed " << seed << ", tick " << tick;
            // Without this check, the test would pass even if `listed` never let a single clip
            // rest.
            someRested = someRested || listed.ClipsWithWork() < listed.clips.size();
        }
        EXPECT_TRUE(someRested) << "seed " << seed;
    }
}

// 300 stopped two-frame clips plus one clip on a path. After one tick, only the flying clip has
// work.
TEST(EngineWork, AStillBoardIsNotVisitedUntilAClipIsGivenWork) {
    TestWindow window(10);
    OEngine scene(&window, 0, 0, 800, 600);
    scene.drawMode = 0;
    std::vector<OClip*> board;
    for (int n = 0; n < 300; ++n) {
        OClip* clip = scene.AddClip(SolidClip(4, 4, {0x00FF00, 0x0000FF}, 2));
        clip->stopped = true;
        board.push_back(clip);
    }
    OClip* flying = scene.AddClip(SolidClip(4, 4, {0xFF0000}));
    flying->path.push_back({100, 0, 0, 1});
    scene.Tick(10);
    EXPECT_EQ(scene.ClipsWithWork(), 1u);

    // A captureless lambda converts to the plain function pointer `give`.
    struct Case {
        const char* name;
        void (*give)(OClip&);
    };
    const Case cases[] = {
        {"restarted", [](OClip& c) { c.stopped = false; }},
        {"sent along a path", [](OClip& c) { c.path.push_back({50, 50, 0, 1}); }},
        {"given a lifetime", [](OClip& c) { c.lifetime = 500; }},
        {"given a velocity", [](OClip& c) { c.vy = 1; }},
        {"given a command that acts while stopped", [](OClip& c) { c.SetFrameCommand(FrameEvent, 0, 0, 0, -1); }},
    };
    // Case n gives work to board clip n, so the flying clip plus board[0..n] have work. For
    // example, n = 2 gives 4.
    for (size_t n = 0; n < std::size(cases); ++n) {
        cases[n].give(*board[n]);
        EXPECT_EQ(scene.ClipsWithWork(), n + 2) << cases[n].name;
        scene.Tick(10);
        // Work given outside a tick must survive the next tick.
        EXPECT_EQ(scene.ClipsWithWork(), n + 2) << cases[n].name << " keeps its work";
    }
    // A clip given work and then stopped again rests after its next tick.
    board[0]->stopped = true;
    // After the loop 6 clips have work; stopping board[0] leaves 5, the number of cases.
    scene.Tick(10);
    EXPECT_EQ(scene.ClipsWithWork(), std::size(cases));
}

}  // namespace
}  // namespace rubello
