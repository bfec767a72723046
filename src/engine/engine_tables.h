// Sprite tables loaded at start-up that screens copy their clips from, and the links to the
// program-wide effects.
#pragma once

#include <memory>
#include <vector>

#include "graphics/OClip.h"

namespace rubello {

// "clp/%d.clp" (36), "clp/mainwnd/%d.clp" (4), "clp/skins/0.clp" and "clp/skins/0s.clp".
// Owned here, filled by start-up (tests fill them with their own clips).
extern std::vector<std::unique_ptr<OClip>> clips;
extern std::vector<std::unique_ptr<OClip>> mainClips;
extern std::vector<std::unique_ptr<OClip>> skinClips;

// Entry n of a table, or null when the table does not have it.
template <class T>
T* TableEntry(const std::vector<std::unique_ptr<T>>& table, int n) {
    return n >= 0 && n < static_cast<int>(table.size()) ? table[n].get() : nullptr;
}

// The clip every screen with a decoration puts behind its content.
inline constexpr int DecorationClip = 13;

}  // namespace rubello
