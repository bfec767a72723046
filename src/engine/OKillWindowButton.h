// The base of every screen and dialog: the drop shadow over the screen beneath, the
// decoration clip, the delayed action of screen buttons and their press effect.
#pragma once

#include "engine/OEngine.h"

namespace rubello {

// Controls with an id of 10 or more are screen buttons: pressing one spawns the press effect,
// releasing one hides it and plays the click, and `OnButton` runs once the press delay has
// passed. The shadow strips are rebuilt on every `Open` from what lies beneath.
class OKillWindowButton : public OEngine {
public:
    static constexpr int ShadowWidth = 5;
    static constexpr int ShadowColour = 0xEAB8A1;
    static constexpr int ShadowLevel = 130;
    static constexpr int ShadowDepth = 25;
    static constexpr int DecorationDepth = 1000;
    static constexpr int PressDelayMs = 500;
    static constexpr int FirstScreenButtonId = 10;
    static constexpr int ClickSound = 5;

    OKillWindowButton(OWindow* window, int x, int y, int width, int height);

    // Centres the screen in the window, `shift` pixels left of the middle.
    void CentreInWindow(int shift);

    void Tick(int elapsed) override;
    // A waiting button press, too.
    int NextDueMs() const override;
    OClipControl* OnLButtonDown(int x, int y) override;
    OClipControl* OnLButtonUp(int x, int y) override;
    void Open(OEngine** slot) override;
    // A press still waiting when the screen closes is dropped, so that it cannot act when the
    // screen is opened again; its button shows again on frame 0.
    void Close(int result) override;
    // Removing the pressed button or a shadow strip also forgets it.
    std::unique_ptr<OClip> RemoveClip(OClip* clip, bool destroy) override;
    std::vector<std::unique_ptr<OClip>> RemoveAllClips(bool destroy) override;
    // A screen button was released and its delay has passed.
    virtual void OnButton(OClip* button) = 0;

    bool hasDecoration = true;
    bool pressPending = false;
    int pressTime = 0;
    OClip* pressedButton = nullptr;
    OClip* shadowBottom = nullptr;
    OClip* shadowRight = nullptr;
    bool decorationAdded = false;

private:
    void BuildShadow(const OEngine& below);
    void RemoveShadow();
    // Ends a press, waiting or due: its button shows again on frame 0. Returns the button, or
    // null when there was none (or it was removed meanwhile).
    OClip* EndPress();
};

// Adds a copy of `source` (pixels shared) to `scene` at (x, y, z), its frames advancing on
// every tick; −1 for x or y centres it on that axis. Null for a null source or a refused copy.
OClip* AddClipCopy(OEngine* scene, const OClip* source, int x, int y, double z);

}  // namespace rubello
