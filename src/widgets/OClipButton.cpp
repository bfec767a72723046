// The push button's looks under the pointer and the helper that adds one to a screen.
#include "widgets/OClipButton.h"

#include "engine/OEngine.h"

namespace rubello {

namespace {
constexpr int ButtonFrameDelay = 200;
}

bool OClipButton::OnMouseMove(int px, int py, bool buttonHeld) {
    if (!Hit(px, py, true)) {
        SetFocus(false);
        return false;
    }
    // The pressed look shows only while the button is held after a press that landed on this
    // button.
    ShowChild(clicked && buttonHeld ? ChildPressed : ChildHighlighted);
    return true;
}

bool OClipButton::OnButtonDown(int px, int py) {
    if (!Hit(px, py, true)) {
        SetFrame(0, -1);
        return false;
    }
    // A clip with fewer than two children has no pressed look, so −1 is passed instead.
    SetFrame(0, childCount >= 2 ? ChildPressed : -1);
    clicked = true;
    return true;
}

// A release is handled as a move with the button up, so a hit shows the highlighted look;
// `clicked` stays set.
bool OClipButton::OnButtonUp(int px, int py) { return OnMouseMove(px, py, false); }

void OClipButton::SetFocus(bool focus) {
    if (focus) {
        // Only the highlight is changed here; `focused` is never set by this method.
        if (focused) return;
        ShowChild(ChildHighlighted);
        highlighted = true;
    } else {
        ShowChild(ChildNormal);
        highlighted = false;
    }
}

OClipButton* AddButton(OEngine* scene, const OClip* source, int x, int y, double z) {
    if (!scene || !source) return nullptr;
    auto button = std::make_unique<OClipButton>(source, 0);
    button->x = x;
    button->y = y;
    button->z = z;
    button->SetFrame(0, 0);
    // Each of the three looks gets the same delay.
    for (int child = 0; child < 3; ++child) button->SetFrameDelay(ButtonFrameDelay, child);
    button->pixelHit = true;
    return scene->AddControl(std::move(button));
}

}  // namespace rubello
