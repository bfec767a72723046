// A clip that takes pointer and keyboard input from the scene it lives in.
#pragma once

#include "graphics/OClip.h"

namespace rubello {

// The scene keeps its controls in `controls` as well as in `clips` and routes input to them;
// coordinates are relative to the scene. Every input operation defaults to "not taken".
class OClipControl : public OClip {
public:
    bool NextDueTellsAll() const override { return true; }
    using OClip::OClip;

    virtual bool OnMouseMove(int /*x*/, int /*y*/, bool /*buttonHeld*/) { return false; }
    virtual bool OnButtonDown(int /*x*/, int /*y*/) { return false; }
    virtual bool OnButtonUp(int /*x*/, int /*y*/) { return false; }
    virtual int OnKeyDown(int /*virtualKey*/, int /*modifiers*/) { return 0; }
    virtual void OnChar(int /*character*/, int /*modifiers*/) {}
    virtual void SetFocus(bool /*focus*/) {}

    // True when (x, y) misses the current frame or falls on a pixel of its colour key.
    bool IsTransparentAt(int px, int py) const;
    // The widgets' hit test: inside the clip's rectangle with both ends included, visible
    // when `needVisible`, and on a solid pixel when `pixelHit` is set.
    bool Hit(int px, int py, bool needVisible) const;
    // Shows child `child` from its first frame unless it is already the current child.
    void ShowChild(int child);
    // Makes the scene treat the clip as changed on its next dirty-rectangle pass.
    void MarkNotDrawn() { drawn.prevVisible = false; }

    bool clicked = false;
    bool focused = false;
    bool pixelHit = false;
};

}  // namespace rubello
