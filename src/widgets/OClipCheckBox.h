// A check box made of a clip: two looks (unchecked, checked), or six with pressed and hover.
#pragma once

#include <memory>

#include "engine/OClipControl.h"

namespace rubello {

// Children with six looks: 0 unchecked, 1 checked, 2 pressed unchecked, 3 pressed checked,
// 4 hover unchecked, 5 hover checked. The box toggles on release and never sets `clicked`, so
// the scene raises no click for it: owners read `checked`.
class OClipCheckBox : public OClipControl {
public:
    OClipCheckBox();
    OClipCheckBox(const OClip* source, int n);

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

    // An empty surface kept after the frame until the clip is loaded or copied over.
    std::unique_ptr<OBitmap> blank = std::make_unique<OBitmap>();
};

}  // namespace rubello
