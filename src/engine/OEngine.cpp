// The scene: its clip lists, the tick that moves and animates them, depth sorting, and
// opening and closing scenes over each other.
#include "engine/OEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/due_time.h"
#include "platform/OWindow.h"

namespace rubello {

namespace {

// Closer than this to a target coordinate counts as level with it.
constexpr double Level = 0.00001;
// A late tick moves clips by at most this many tick periods.
constexpr double MaxMotionFactor = 5.0;
// Scenes opened over each other in a loop must not hang the repaint.
constexpr size_t MaxStackDepth = 64;

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

OEngine::OEngine(OWindow* window, int x, int y, int width, int height) : window(window) {
    SetRect(x, y, width, height);
}

OEngine::~OEngine() { OEngine::RemoveAllClips(true); }

void OEngine::Enlist(OClip* clip) {
    clip->workList = &work;
    clip->workOrder = nextOrder++;
    work.Add(clip);
}

void OEngine::Delist(OClip* clip) {
    work.Remove(clip);
    clip->workList = nullptr;
}

void OEngine::SetRect(int newX, int newY, int newWidth, int newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    if (backBuffer) backBuffer = std::make_unique<OBitmap>(width, height);
}

std::vector<std::unique_ptr<OClip>> OEngine::RemoveAllClips(bool destroy) {
    controls.clear();
    if (destroy) {
        work.Clear();
        for (auto& clip : clips) clip->workList = nullptr;
    } else {
        for (auto& clip : clips) Delist(clip.get());
    }
    std::vector<std::unique_ptr<OClip>> removed;
    if (!destroy) removed = std::move(clips);
    clips.clear();
    return removed;
}

std::unique_ptr<OClip> OEngine::RemoveClip(OClip* clip, bool destroy) {
    auto it = std::find_if(clips.begin(), clips.end(), [clip](const auto& c) { return c.get() == clip; });
    if (it == clips.end()) return nullptr;
    AddRemovalRect(clip);
    Delist(clip);
    std::unique_ptr<OClip> owned = std::move(*it);
    clips.erase(it);
    // A control leaves `controls` with its clip, so that no list points at a deleted clip.
    std::erase(controls, static_cast<OClipControl*>(dynamic_cast<OClipControl*>(clip)));
    if (destroy) owned.reset();
    return owned;
}

std::unique_ptr<OClip> OEngine::RemoveControl(OClipControl* control, bool destroy) {
    auto owned = RemoveClip(control, destroy);
    std::erase(controls, control);
    return owned;
}

std::vector<std::unique_ptr<OClip>> OEngine::RemoveDeadClips(bool destroy) {
    std::vector<std::unique_ptr<OClip>> removed;
    for (size_t i = 0; i < clips.size();) {
        OClip* clip = clips[i].get();
        if (clip->lifetime != 0) {
            ++i;
            continue;
        }
        clip->lifetime = -1;
        auto owned = RemoveClip(clip, destroy);
        if (owned) removed.push_back(std::move(owned));
    }
    return removed;
}

OClip* OEngine::AddClip(std::unique_ptr<OClip> clip) {
    if (!clip || (clip->frames.empty() && clip->children.empty())) return nullptr;
    clip->drawn.prevVisible = false;
    clips.push_back(std::move(clip));
    Enlist(clips.back().get());
    return clips.back().get();
}

OClipControl* OEngine::AddControl(std::unique_ptr<OClipControl> control) {
    OClipControl* added = static_cast<OClipControl*>(AddClip(std::unique_ptr<OClip>(std::move(control))));
    if (added) controls.push_back(added);
    return added;
}

void OEngine::Tick(int elapsed) {
    const int period = window && window->GetTickPeriod() > 0 ? window->GetTickPeriod() : 1;
    // Whole tick periods, on purpose: a clip moves by whole steps, so a 23 ms tick at a 10 ms
    // period moves it two steps, not 2.3.
    const int wholePeriods = elapsed / period;
    const double factor = std::min(static_cast<double>(wholePeriods), MaxMotionFactor);
    work.BeginWalk(elapsed);
    while (OClip* clip = work.Next()) {
        if (clip->moving && InMotion(*clip)) {
            const bool pathDone = MoveClip(*clip, factor);
            // A path hook may have removed the clip.
            if (!work.HoldsCurrent(clip)) continue;
            if (pathDone) {
                clip->vx = 0;
                clip->vy = 0;
            }
        }
        clip->Tick(elapsed);
        if (clip->lifetime == 0) {
            RemoveExpired(clip);
            continue;
        }
        // Without work, ticks would change nothing but its frame timer, which the list keeps.
        if (!HasWork(*clip)) work.DropCurrent();
    }
    work.EndWalk();
    if (work.TickLogIsLong()) {
        for (auto& clip : clips) work.CatchUp(clip.get());
        work.ForgetTicks();
    }
    if (skipDraw) {
        skipDraw = false;
        return;
    }
    if (drawMode == DrawFull)
        Redraw();
    else if (drawMode == DrawDirty)
        RedrawDirty();
}

int OEngine::NextDueMs() const {
    int due = NeverDue;
    work.ForEach([&due](const OClip& clip) {
        if (due == 0) return;
        due = clip.moving && InMotion(clip) ? 0 : std::min(due, clip.NextDueMs());
    });
    if (due == 0) return 0;
    // Changes made after this tick's drawing (by the screen's own logic) still need one.
    if (drawMode == DrawDirty)
        for (const auto& clip : clips)
            if (ShowsUndrawnChange(*clip)) return 0;
    return due;
}

bool OEngine::HasWork(const OClip& clip) {
    return !clip.NextDueTellsAll() || (clip.moving && InMotion(clip)) || clip.bounded ||
           clip.NextDueMs() != NeverDue;
}

void OEngine::RemoveExpired(OClip* clip) {
    OnClipRemoved(clip);
    clip->OnDie();
    RemoveClip(clip, true);
}

namespace {

// The value's bits (std::bit_cast, which the web build's C++ library lacks).
uint64_t Bits(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

bool OEngine::InMotion(const OClip& clip) {
    // Or-ing the bits without the sign tests all three velocities for zero (either sign) at once.
    const uint64_t bits = Bits(clip.vx.Get()) | Bits(clip.vy.Get()) | Bits(clip.vz.Get());
    return !clip.path.empty() || (bits << 1) != 0;
}

bool OEngine::MoveClip(OClip& clip, double factor) {
    if (!clip.path.empty()) return MoveAlongPath(clip, factor);
    clip.x += clip.vx * factor;
    clip.y += clip.vy * factor;
    clip.z += clip.vz * factor;
    return false;
}

bool OEngine::MoveAlongPath(OClip& clip, double factor) {
    const PointSpeed target = clip.path.front();
    const double s = target.speed;
    double dx = 0, dy = 0;
    if (std::fabs(target.x - clip.x) < Level) {
        dx = Level;
        dy = Sign(target.y - clip.y) * s;
    }
    if (std::fabs(target.y - clip.y) < Level) {
        dy = Level;
        dx = Sign(target.x - clip.x) * s;
    }
    if (std::fabs(target.x - clip.x) >= Level && std::fabs(target.y - clip.y) >= Level) {
        const double m = std::fabs((target.y - clip.y) / (target.x - clip.x));
        dx = Sign(target.x - clip.x) * std::sqrt(s * s / (m * m + 1));
        dy = Sign(target.y - clip.y) * std::fabs(dx) * m;
    }
    dx *= factor;
    dy *= factor;
    const double remaining =
        (clip.x - target.x) * (clip.x - target.x) + (clip.y - target.y) * (clip.y - target.y);
    if (remaining > dx * dx + dy * dy) {
        clip.x += dx;
        clip.y += dy;
        return false;
    }
    clip.x = target.x;
    clip.y = target.y;
    clip.path.pop_front();
    if (!clip.path.empty()) {
        clip.OnWaypoint(target);
        OnClipWaypoint(&clip, target);
        return false;
    }
    clip.OnPathDone(target);
    OnClipPathDone(&clip, target);
    return true;
}

void OEngine::SortByDepth() {
    std::stable_sort(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a->z > b->z; });
    nextOrder = 0;
    for (auto& clip : clips) clip->workOrder = nextOrder++;
    work.Reordered();
}

void OEngine::Open(OEngine** slot) {
    backBuffer = std::make_unique<OBitmap>(width, height);
    if (!slot) return;
    currentSlot = slot;
    previous = *slot != this ? *slot : nullptr;
    *slot = this;
    if (previous) previous->skipDraw = true;
    SortByDepth();
    Redraw();
    int cx = 0, cy = 0;
    if (window) window->GetCursorClientPos(cx, cy);
    OnMouseMove(cx, cy);
}

void OEngine::Close(int result) {
    backBuffer.reset();
    if (!previous || !currentSlot) return;
    OEngine* below = previous;
    *currentSlot = below;
    below->Redraw();
    int cx = 0, cy = 0;
    if (window) window->GetCursorClientPos(cx, cy);
    below->OnMouseMove(cx, cy);
    below->OnChildClosed(this, result);
    previous = nullptr;
    currentSlot = nullptr;
    skipDraw = true;
}

void OEngine::RedrawStack() {
    std::vector<OEngine*> below;
    for (OEngine* p = previous; p && below.size() < MaxStackDepth; p = p->previous) below.push_back(p);
    for (auto it = below.rbegin(); it != below.rend(); ++it) (*it)->Redraw();
}

}  // namespace rubello
