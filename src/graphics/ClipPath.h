// The waypoints a clip moves along.
#pragma once

#include <cstddef>
#include <list>
#include <utility>

#include "graphics/WakingField.h"

namespace rubello {

// One waypoint of a clip's path; handed back whole to the hooks.
struct PointSpeed {
    double x = 0.0;
    double y = 0.0;
    double reserved = 0.0;
    double speed = 0.0;  // pixels per tick period
};

// A list of waypoints (a list: an empty one allocates nothing) whose changes wake the owning
// clip, like its other fields that give it work.
class ClipPath {
public:
    explicit ClipPath(OClip& owner) : owner(owner) {}
    ClipPath(const ClipPath&) = delete;
    ClipPath& operator=(const ClipPath&) = delete;
    ~ClipPath() = default;

    bool empty() const { return points.empty(); }
    size_t size() const { return points.size(); }
    const PointSpeed& front() const { return points.front(); }
    const PointSpeed& back() const { return points.back(); }
    std::list<PointSpeed>::const_iterator begin() const { return points.begin(); }
    std::list<PointSpeed>::const_iterator end() const { return points.end(); }

    void push_back(const PointSpeed& point) {
        WakeClip(owner);
        points.push_back(point);
    }
    void push_front(const PointSpeed& point) {
        WakeClip(owner);
        points.push_front(point);
    }
    template <class... Args>
    PointSpeed& emplace_back(Args&&... args) {
        WakeClip(owner);
        return points.emplace_back(std::forward<Args>(args)...);
    }
    void pop_front() { points.pop_front(); }
    void pop_back() { points.pop_back(); }
    void clear() { points.clear(); }

private:
    OClip& owner;
    std::list<PointSpeed> points;
};

}  // namespace rubello
