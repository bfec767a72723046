// The clips of a scene that have work to do on its ticks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/TickLog.h"

namespace rubello {

class OClip;

// Top-level clips with a motion, a frame command that acts, a lifetime or a timer of their
// own, walked in drawing order (each clip's `workOrder`). Each clip is listed at most once
// (`workListed`). During a walk a clip listed behind the current one in drawing order is met
// in the same walk and one listed in front of it in the next, and a clip taken off leaves a
// gap: the walk meets the clips as a walk over the whole scene would.
//
// A clip taken off the list rests: ticks would change nothing of it but its frame timer. The
// list records the ticks' times, and a resting clip's timer is brought to where those ticks
// would have left it when the clip is listed again or leaves the scene.
class ClipWorkList {
public:
    void Add(OClip* clip);
    // Takes the clip off for good (it leaves the scene), its timer brought up to date.
    void Remove(OClip* clip);
    // Takes every clip off and forgets the resting ones: for a scene destroying its clips.
    void Clear();
    // The clips' drawing order changed.
    void Reordered();

    // A tick of `elapsed` ms walks the list.
    void BeginWalk(int elapsed);
    // The next listed clip, or null at the end of the walk.
    OClip* Next();
    // Whether the clip `Next` returned is still listed (a hook may have removed it).
    bool HoldsCurrent(const OClip* clip) const;
    // Takes the clip `Next` returned off the list; it rests from the next tick on.
    void DropCurrent();
    void EndWalk();

    // Brings a resting clip's timer up to date, so that older ticks may be forgotten.
    void CatchUp(OClip* clip);
    // Forgets the recorded ticks; every resting clip must have caught up first.
    void ForgetTicks();
    // Whether enough ticks are recorded that resting clips should catch up.
    bool TickLogIsLong() const;

    // The listed clips, for reading between walks.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Entry& e : entries)
            if (e.clip) visit(*e.clip);
        for (OClip* c : waiting) visit(*c);
    }
    size_t Size() const;

private:
    struct Entry {
        uint64_t order;
        OClip* clip;  // null: taken off during a walk
    };
    void SortFrom(size_t first);
    // Whether the walk going on meets a clip of this order in this tick.
    bool WalkMeets(uint64_t order) const;
    // Brings a resting clip's timer to the end of tick `upTo` (exclusive) and wakes it.
    void EndRest(OClip* clip, uint64_t upTo);

    std::vector<Entry> entries;
    // Listed during a walk in front of the walk's place: walked from the next walk on.
    std::vector<OClip*> waiting;
    size_t next = 0;
    bool walking = false;
    TickLog ticks;
    size_t restingCount = 0;
};

}  // namespace rubello
