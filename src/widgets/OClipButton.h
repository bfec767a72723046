// A push button made of a clip: children 0 normal, 1 pressed, 2 highlighted.
#pragma once

#include "engine/OClipControl.h"

namespace rubello {

class OEngine;

class OClipButton : public OClipControl {
public:
    static constexpr int ChildNormal = 0;
    static constexpr int ChildPressed = 1;
    static constexpr int ChildHighlighted = 2;

    using OClipControl::OClipControl;

    bool OnMouseMove(int x, int y, bool buttonHeld) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    // Highlights the button; a button never takes the focus itself.
    void SetFocus(bool focus) override;

    bool highlighted = false;
};

// Adds a button copied from `source` to `scene` at (x, y, z): first frame of child 0, 200 ms
// per frame in its three looks, pixel-exact hit test. Null for a null source or a refused copy.
OClipButton* AddButton(OEngine* scene, const OClip* source, int x, int y, double z);

}  // namespace rubello
