// A check box made of a clip: two looks (unchecked, checked), or six with pressed and hover.
#pragma once

#include "engine/OClipControl.h"

namespace rubello {

// Children with six looks: 0 unchecked, 1 checked, 2 pressed unchecked, 3 pressed checked,
// 4 hover unchecked, 5 hover checked. The box toggles on release and never sets `clicked`, so
// the scene raises no click for it: owners read `checked`.
class OClipCheckBox : public OClipControl {
public:
    using OClipControl::OClipControl;

    bool OnMouseMove(int x, int y, bool buttonHeld) override;
    bool OnButtonDown(int x, int y) override;
    bool OnButtonUp(int x, int y) override;
    // Any key toggles the box.
    int OnKeyDown(int virtualKey, int modifiers) override;
    void SetChecked(bool value);

    bool checked = false;

private:
    bool HasSixLooks() const { return childCount >= 6; }
    int StateChild() const { return checked ? 1 : 0; }
};

}  // namespace rubello
