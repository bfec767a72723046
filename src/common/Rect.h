// Rectangle with exclusive right and bottom edges, in pixels.
#pragma once

#include <algorithm>

namespace rubello {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // A zero or negative width or height counts as empty; for example, {0,0,0,5}.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool Intersects(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    // Disjoint rectangles yield an inverted rectangle, for example {0,0,2,2} with {5,5,8,8} gives
    // {5,5,2,2}, which IsEmpty reports as empty.
    Rect Intersection(const Rect& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // Takes the extreme edges of both, so an empty rectangle's coordinates still widen the result.
    Rect Union(const Rect& o) const {
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace rubello
