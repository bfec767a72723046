// The list of a scene's clips with work to do, its walk in drawing order, and the frame
// timers of the clips resting off it.
#include "graphics/ClipWorkList.h"

#include <algorithm>

#include "graphics/OClip.h"

namespace rubello {

namespace {

// Ticks recorded in more runs than this make the resting clips catch up.
constexpr size_t LongTickLog = 1024;

// The clip whose frame timer a tick of `clip` runs: itself, or (down its current children)
// the first with frames.
OClip* TimedClip(OClip* clip) {
    while (clip->frames.empty()) {
        if (clip->currentChild < 0 || clip->currentChild >= static_cast<int>(clip->children.size())) return nullptr;
        clip = clip->children[static_cast<size_t>(clip->currentChild)].get();
    }
    return clip;
}

}  // namespace

bool ClipWorkList::WalkMeets(uint64_t order) const {
    return walking && (next == 0 || order > entries[next - 1].order);
}

void ClipWorkList::EndRest(OClip* clip, uint64_t upTo) {
    if (!clip->resting) return;
    clip->resting = false;
    --restingCount;
    if (OClip* timed = TimedClip(clip)) ticks.Advance(timed->timeAcc, timed->frameDelay, clip->restingSince, upTo);
}

void ClipWorkList::Add(OClip* clip) {
    if (clip->workListed) return;
    clip->workListed = true;
    const bool metNow = WalkMeets(clip->workOrder);
    // A clip met in this walk gets this tick as a working clip; one the walk has passed
    // rested through it.
    EndRest(clip, metNow ? ticks.Count() - 1 : ticks.Count());
    if (!walking) {
        entries.push_back({clip->workOrder, clip});
    } else if (!metNow) {
        waiting.push_back(clip);
    } else {
        const auto place = std::upper_bound(entries.begin() + static_cast<long>(next), entries.end(),
                                            clip->workOrder,
                                            [](uint64_t order, const Entry& e) { return order < e.order; });
        entries.insert(place, {clip->workOrder, clip});
    }
}

void ClipWorkList::Remove(OClip* clip) {
    EndRest(clip, WalkMeets(clip->workOrder) ? ticks.Count() - 1 : ticks.Count());
    if (!clip->workListed) return;
    clip->workListed = false;
    if (std::erase(waiting, clip) > 0) return;
    const auto it = std::find_if(entries.begin(), entries.end(), [clip](const Entry& e) { return e.clip == clip; });
    if (it == entries.end()) return;
    if (walking)
        it->clip = nullptr;
    else
        entries.erase(it);
}

void ClipWorkList::Clear() {
    ForEach([](OClip& c) { c.workListed = false; });
    entries.clear();
    waiting.clear();
    next = 0;
    ticks.Forget();
    restingCount = 0;
}

void ClipWorkList::Reordered() {
    for (Entry& e : entries)
        if (e.clip) e.order = e.clip->workOrder;
    SortFrom(walking ? next : 0);
}

void ClipWorkList::SortFrom(size_t first) {
    const auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
    // Mostly in order already: only clips listed since the last walk come at the end.
    const auto from = entries.begin() + static_cast<long>(first);
    if (!std::is_sorted(from, entries.end(), byOrder)) std::sort(from, entries.end(), byOrder);
}

void ClipWorkList::BeginWalk(int elapsed) {
    if (restingCount == 0) ticks.Forget();
    ticks.Record(elapsed);
    SortFrom(0);
    walking = true;
    next = 0;
}

OClip* ClipWorkList::Next() {
    while (next < entries.size()) {
        OClip* clip = entries[next++].clip;
        if (clip) return clip;
    }
    return nullptr;
}

bool ClipWorkList::HoldsCurrent(const OClip* clip) const { return next > 0 && entries[next - 1].clip == clip; }

void ClipWorkList::DropCurrent() {
    Entry& current = entries[next - 1];
    OClip* clip = current.clip;
    clip->workListed = false;
    clip->resting = true;
    clip->restingSince = ticks.Count();
    ++restingCount;
    current.clip = nullptr;
}

void ClipWorkList::EndWalk() {
    std::erase_if(entries, [](const Entry& e) { return e.clip == nullptr; });
    for (OClip* c : waiting) entries.push_back({c->workOrder, c});
    waiting.clear();
    walking = false;
    next = 0;
}

void ClipWorkList::CatchUp(OClip* clip) {
    if (!clip->resting) return;
    EndRest(clip, ticks.Count());
    clip->resting = true;
    clip->restingSince = ticks.Count();
    ++restingCount;
}

void ClipWorkList::ForgetTicks() { ticks.Forget(); }

bool ClipWorkList::TickLogIsLong() const { return ticks.Runs() > LongTickLog; }

size_t ClipWorkList::Size() const {
    size_t n = waiting.size();
    for (const Entry& e : entries) n += e.clip ? 1 : 0;
    return n;
}

}  // namespace rubello
