// The check box's looks and toggling.
#include "widgets/OClipCheckBox.h"

namespace rubello {

bool OClipCheckBox::OnMouseMove(int px, int py, bool buttonHeld) {
    if (!Hit(px, py, false)) {
        ShowChild(StateChild());
        return false;
    }
    if (!HasSixLooks())
        ShowChild(StateChild());
    else if (!buttonHeld)
        ShowChild(checked ? 5 : 4);
    return true;
}

bool OClipCheckBox::OnButtonDown(int px, int py) {
    if (!Hit(px, py, false)) {
        ShowChild(StateChild());
        return false;
    }
    ShowChild(HasSixLooks() ? (checked ? 3 : 2) : StateChild());
    return true;
}

bool OClipCheckBox::OnButtonUp(int px, int py) {
    if (!Hit(px, py, false)) {
        ShowChild(StateChild());
        return false;
    }
    const bool was = checked;
    checked = !checked;
    // With six looks the box keeps its pressed look, now of the new state.
    ShowChild(HasSixLooks() ? (was ? 2 : 3) : StateChild());
    return true;
}

int OClipCheckBox::OnKeyDown(int /*virtualKey*/, int /*modifiers*/) {
    SetChecked(!checked);
    return 0;
}

void OClipCheckBox::SetChecked(bool value) {
    checked = value;
    SetFrame(0, value ? 1 : 0);
}

}  // namespace rubello
