// The surfaces a clip shows, in drawing order. The first entry is kept inside the list itself:
// nearly every clip shows exactly one surface, and the scene reads it for every clip on every
// tick, so it should not sit behind a pointer to the heap.
#pragma once

#include <cstddef>
#include <vector>

namespace rubello {

class OBitmap;

class SurfaceList {
public:
    // Starts with one empty entry, for the current frame.
    SurfaceList() = default;

    bool empty() const { return count == 0; }
    size_t size() const { return count; }
    // `i` must be below size().
    OBitmap*& operator[](size_t i) { return i == 0 ? first : more[i - 1]; }
    OBitmap* operator[](size_t i) const { return i == 0 ? first : more[i - 1]; }

    void push_back(OBitmap* surface) {
        if (count == 0)
            first = surface;
        else
            more.push_back(surface);
        ++count;
    }
    // Nothing on an empty list.
    void pop_back() {
        if (count == 0) return;
        if (count == 1)
            first = nullptr;
        else
            more.pop_back();
        --count;
    }
    void clear() {
        first = nullptr;
        more.clear();
        count = 0;
    }
    void assign(size_t n, OBitmap* surface) {
        clear();
        for (size_t i = 0; i < n; ++i) push_back(surface);
    }

private:
    OBitmap* first = nullptr;
    size_t count = 1;
    std::vector<OBitmap*> more;  // entries after the first
};

}  // namespace rubello
