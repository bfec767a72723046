// The scene's input routing: pointer events to its visible controls, focus cycling with Tab,
// pasting the clipboard, and keys and characters to the focused controls.
#include <string>

#include "engine/OEngine.h"
#include "platform/OWindow.h"
#include "platform/virtual_keys.h"

namespace rubello {

namespace {

constexpr int MaxPasteLength = 100;

bool IsPaste(int key, int modifiers) {
    return (key == VkV && modifiers == ModCtrl) ||
           ((key == VkInsert || key == VkNumpad0) && modifiers == ModShift);
}

}  // namespace

OClipControl* OEngine::OnMouseMove(int px, int py) {
    OClipControl* over = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* c = controls[i];
        if (c->visible && c->OnMouseMove(px - x, py - y, buttonHeld)) over = c;
    }
    return over;
}

OClipControl* OEngine::OnLButtonDown(int px, int py) {
    buttonHeld = true;
    OClipControl* hit = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* c = controls[i];
        if (c->visible && c->OnButtonDown(px - x, py - y)) hit = c;
    }
    return hit;
}

OClipControl* OEngine::OnLButtonUp(int px, int py) {
    buttonHeld = false;
    OClipControl* hit = nullptr;
    for (size_t i = 0; i < controls.size(); ++i) {
        OClipControl* c = controls[i];
        const bool over = c->visible && c->OnButtonUp(px - x, py - y);
        if (over && c->clicked) {
            // The click is complete; a later release that did not start on this control
            // must not complete it again.
            c->clicked = false;
            OnControlClicked(c);
            return c;
        }
        c->clicked = false;
        if (over) hit = c;
    }
    return hit;
}

int OEngine::OnKeyDown(int key, int modifiers) {
    if (key == VkTab) {
        CycleFocus();
    } else if (IsPaste(key, modifiers)) {
        PasteClipboard();
    } else {
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->focused) controls[i]->OnKeyDown(key, modifiers);
    }
    return 0;
}

void OEngine::OnChar(int character, int modifiers) {
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i]->focused) controls[i]->OnChar(character & 0xFF, modifiers);
}

// Each focused control hands its focus to the next one (the first after the last); the scan
// goes on after the control that received it.
void OEngine::CycleFocus() {
    const size_t n = controls.size();
    size_t steps = 0;
    for (size_t i = 0; i < n && steps <= 2 * n; ++i, ++steps) {
        if (!controls[i]->focused) continue;
        const size_t next = (i + 1) % n;
        controls[i]->SetFocus(false);
        controls[next]->SetFocus(true);
        i = next;
    }
}

void OEngine::PasteClipboard() {
    if (!window) return;
    std::string text;
    window->ReadClipboardText(text, MaxPasteLength);
    for (char ch : text)
        for (size_t i = 0; i < controls.size(); ++i)
            if (controls[i]->focused) controls[i]->OnChar(static_cast<unsigned char>(ch), 0);
}

}  // namespace rubello
