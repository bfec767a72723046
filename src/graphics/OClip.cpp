// The game's sprite: frames, children, copying and the animation step.
#include "graphics/OClip.h"

#include <algorithm>

#include "common/due_time.h"

namespace rubello {

OClip::OClip(std::shared_ptr<DibSection> store) : store(std::move(store)) {}

// The copy is built by CopyFrom, so a null source or one holding both frames and children leaves
// an empty clip.
OClip::OClip(const OClip* source, int n) { CopyFrom(source, n); }

OClip::~OClip() { ClearContent(); }

void WakeClip(OClip& clip) { clip.Wake(); }

// Only the top-level clip carries a work list, so the climb hands the whole tree to the scene. A
// clip tree that no scene holds does nothing.
void OClip::Wake() {
    OClip* top = this;
    while (top->parent) top = top->parent;
    if (top->workList) top->workList->Add(top);
}

// Several of these fields are WakingFields, so a reset can itself wake the clip. `display` is left
// with a single null slot, which later code fills as [0].
void OClip::Reset() {
    width = height = 0;
    x = y = z = 0;
    vx = vy = vz = 0;
    level = -1;
    currentFrame = frameCount = 0;
    currentChild = childCount = 0;
    visible = true;
    stopped = false;
    moving = true;
    subpixel = false;
    parent = nullptr;
    display.assign(1, nullptr);
    forceRedraw = false;
    lifetime = -1;
    bounded = false;
    frameChanged = nullptr;
    boundsLeft = boundsRight = boundsTop = boundsBottom = -1;
    frameDelay = 100;
    drawn = DrawnState{};
    timeAcc = 0;
}

// Children and frames are destroyed last first. Emptying `display` leaves no slot, so anyone
// writing display[0] afterwards must add one.
void OClip::ClearContent() {
    while (!children.empty()) children.pop_back();
    while (!frames.empty()) frames.pop_back();
    display.clear();
}

// Only ever grows; a smaller frame never shrinks the clip.
void OClip::GrowToCover(int w, int h) {
    width = std::max(width, w);
    height = std::max(height, h);
}

OBitmap* OClip::AddFrame(std::unique_ptr<OBitmap> surface) {
    if (!surface) return nullptr;
    Wake();
    if (!children.empty()) {
        ClearContent();
        Reset();
    }
    OBitmap* added = surface.get();
    frames.push_back(std::move(surface));
    GrowToCover(added->Width(), added->Height());
    frameCount = static_cast<int>(frames.size());
    if (display.empty()) display.push_back(nullptr);
    // After any addition the shown frame stays the first one, not the one just added.
    display[0] = frames.front().get();
    // A child also publishes its first frame to the parent's display and widens the parent to
    // cover it.
    if (parent) {
        parent->GrowToCover(added->Width(), added->Height());
        if (parent->display.empty()) parent->display.push_back(nullptr);
        parent->display[0] = display[0];
    }
    return added;
}

OClip* OClip::AddChild() {
    Wake();
    if (!frames.empty()) {
        ClearContent();
        Reset();
    }
    children.push_back(std::make_unique<OClip>(store));
    OClip* child = children.back().get();
    child->parent = this;
    childCount = static_cast<int>(children.size());
    return child;
}

void OClip::SetFrame(int frame, int child) {
    Wake();
    if (!frames.empty()) {
        timeAcc = 0;
        // An out-of-range frame falls back to 0. This is what makes frame advance wrap around.
        if (frame < 0 || frame >= frameCount || frame >= static_cast<int>(frames.size())) frame = 0;
        currentFrame = frame;
        OnFrameChanged();
        if (frameChanged) frameChanged(this);
        if (display.empty()) display.push_back(nullptr);
        display[0] = frames[frame].get();
        if (parent) {
            if (parent->display.empty()) parent->display.push_back(nullptr);
            parent->display[0] = display[0];
            const auto& siblings = parent->children;
            // The parent takes on the frame number only when this clip is its current child, but
            // its display follows in every case.
            if (parent->currentChild >= 0 && parent->currentChild < static_cast<int>(siblings.size()) &&
                siblings[parent->currentChild].get() == this)
                parent->currentFrame = frame;
            parent->OnFrameChanged();
            if (parent->frameChanged) parent->frameChanged(parent);
        }
    } else if (!children.empty()) {
        // A child index of -1 keeps the current child, and an index out of range falls back to
        // child 0.
        if (child != -1) currentChild = child;
        if (currentChild < 0 || currentChild >= static_cast<int>(children.size())) currentChild = 0;
        OClip* current = children[currentChild].get();
        frameCount = current->frameCount;
        current->SetFrame(frame, -1);
        currentFrame = current->currentFrame;
        OnFrameChanged();
        if (frameChanged) frameChanged(this);
    }
}

void OClip::SetFrameCommand(int command, int param1, int param2, int frame, int child) {
    Wake();
    if (!children.empty()) {
        if (child < 0 || child >= static_cast<int>(children.size())) child = 0;
        children[child]->SetFrameCommand(command, param1, param2, frame, -1);
    } else if (!frames.empty()) {
        // Unlike SetFrame, an out-of-range frame here means the last frame rather than the first.
        if (frame < 0 || frame >= static_cast<int>(frames.size())) frame = static_cast<int>(frames.size()) - 1;
        OBitmap& f = *frames[frame];
        f.command = command;
        f.param1 = param1;
        f.param2 = param2;
    }
}

void OClip::SetFrameDelay(int ms, int child) {
    if (children.empty()) {
        frameDelay = ms;
    } else if (child >= 0 && child < static_cast<int>(children.size())) {
        children[child]->SetFrameDelay(ms, -1);
    } else {
        for (auto& c : children) c->SetFrameDelay(ms, -1);
    }
}

void OClip::SetColourKey(int colour) {
    for (auto& f : frames) f->SetColourKey(colour);
    for (auto& c : children) c->SetColourKey(colour);
}

void OClip::SetLevel(int newLevel) {
    level = newLevel;
    for (auto& f : frames) f->level = newLevel;
    for (auto& c : children) c->SetLevel(newLevel);
}

void OClip::CopyFrom(const OClip* source, int n) {
    // Copying onto itself, or from a clip that breaks the frames-or-children rule, is refused
    // before anything is cleared.
    if (!source || source == this || (!source->frames.empty() && !source->children.empty())) return;
    Wake();
    ClearContent();
    Reset();
    id = source->id;
    width = source->width;
    height = source->height;
    for (const auto& f : source->frames) {
        // Each frame copy is built from the source frame, and its script of command and parameters
        // is copied with it.
        auto copy = std::make_unique<OBitmap>(f.get());
        copy->command = f->command;
        copy->param1 = f->param1;
        copy->param2 = f->param2;
        frames.push_back(std::move(copy));
    }
    for (const auto& c : source->children) {
        children.push_back(std::make_unique<OClip>(c.get(), n));
        children.back()->parent = this;
    }
    frameCount = static_cast<int>(frames.size());
    childCount = static_cast<int>(children.size());
    if (!frames.empty()) {
        // Reset left one slot in `display`, so writing [0] here is in range.
        display[0] = frames.front().get();
    } else if (!children.empty()) {
        // A clip holding children reports its first child's frame count and shows that child's
        // first frame.
        frameCount = children.front()->frameCount;
        if (!children.front()->frames.empty()) display[0] = children.front()->frames.front().get();
    }
}

void OClip::Tick(int elapsed) {
    // A positive lifetime counts down and stops at 0; -1, meaning endless, is left alone.
    if (lifetime > 0) lifetime = std::max(lifetime - elapsed, 0);
    if (frames.empty()) {
        TickCurrentChild(elapsed);
        return;
    }
    if (bounded) DieOutsideBounds();
    timeAcc += elapsed;
    // At most one frame step runs per tick, and the timer restarts at 0 rather than carrying over
    // the excess. Example: a delay of 100 and an elapsed time of 250 give one step and timeAcc 0.
    if (timeAcc >= frameDelay) RunDueFrame();
}

void OClip::TickCurrentChild(int elapsed) {
    if (!children.empty() && currentChild >= 0 && currentChild < static_cast<int>(children.size()))
        children[currentChild]->Tick(elapsed);
}

void OClip::DieOutsideBounds() {
    // The clip dies once any part of it leaves the bounds. Example: with boundsRight 100 and width
    // 20, x = 81 gives 101 > 100.
    if (x < boundsLeft || y < boundsTop || x + width > boundsRight || y + height > boundsBottom) {
        lifetime = 0;
        OnDie();
    }
}

void OClip::RunDueFrame() {
    // `stopped` is taken from the parent before the command runs and written back after it, so
    // sibling sequences share one stopped state.
    if (parent) stopped = parent->stopped;
    if (currentFrame >= 0 && currentFrame < static_cast<int>(frames.size())) {
        const OBitmap& f = *frames[currentFrame];
        RunFrameCommand(f.command, f.param1, f.param2);
    }
    if (parent) parent->stopped = stopped;
    timeAcc = 0;
}

int OClip::NextDueMs() const {
    // A positive lifetime is due when it runs out, a dead clip is due at once, and an endless one
    // contributes NeverDue.
    int due = lifetime > 0 ? lifetime : (lifetime == 0 ? 0 : NeverDue);
    if (frames.empty()) {
        if (!children.empty() && currentChild >= 0 && currentChild < static_cast<int>(children.size()))
            due = std::min(due, children[currentChild]->NextDueMs());
        return due;
    }
    // Out of bounds the next tick kills the clip, so it is due at once.
    if (bounded && (x < boundsLeft || y < boundsTop || x + width > boundsRight || y + height > boundsBottom))
        return 0;
    if (FrameStepActs()) due = std::min(due, DueAtLimit(timeAcc, frameDelay));
    return due;
}

// Mirrors RunFrameCommand. Advance acts only when not stopped and there is more than one frame;
// Stop and Jump act only when not stopped; Die, JumpStop and Event always act.
bool OClip::FrameStepActs() const {
    if (currentFrame < 0 || currentFrame >= static_cast<int>(frames.size())) return false;
    // The step first takes the parent's stopped state.
    const bool halted = parent ? parent->stopped : stopped;
    switch (frames[currentFrame]->command) {
    case FrameAdvance:
        return !halted && frameCount > 1;
    case FrameStop:
    case FrameJump:
        return !halted;
    case FrameDie:
    case FrameJumpStop:
    case FrameEvent:
        return true;
    default:
        return false;
    }
}

void OClip::RunFrameCommand(int command, int param1, int param2) {
    // For a child, events and death go to the parent that holds the sequences.
    OClip* owner = parent ? parent : this;
    switch (command) {
    case FrameEvent:
        owner->OnFrameEvent(param1, param2);
        // An event also advances the frame, exactly as FrameAdvance does.
        [[fallthrough]];
    case FrameAdvance:
        // Past the last frame, SetFrame's fallback wraps to 0. Example: with 3 frames, current
        // frame 2 becomes 3 and then 0.
        if (!stopped && frameCount > 1) SetFrame(currentFrame + 1, -1);
        break;
    case FrameStop:
        stopped = true;
        break;
    case FrameDie:
        owner->lifetime = 0;
        owner->OnDie();
        break;
    case FrameJump:
        if (stopped) break;
        // A param2 of -1 jumps within this clip's own frames; any other value makes the parent
        // switch to child param2, falling back to child 0 if out of range.
        if (parent && param2 != -1) parent->SetFrame(param1, param2);
        else SetFrame(param1, -1);
        break;
    case FrameJumpStop:
        // Here the own-frames marker is 1000, not -1 as in FrameJump. The clip is stopped after
        // jumping whatever its earlier state.
        if (parent && param2 != 1000) parent->SetFrame(param1, param2);
        else SetFrame(param1, -1);
        stopped = true;
        break;
    default:
        break;
    }
}

}  // namespace rubello
