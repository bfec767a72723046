// The screen base: shadow, decoration, press effect and delayed button actions.
#include "engine/OKillWindowButton.h"

#include <algorithm>

#include "audio/OSound.h"
#include "common/due_time.h"
#include "engine/EffectsOverlay.h"
#include "engine/engine_tables.h"
#include "graphics/pending_frames.h"
#include "persistence/settings.h"
#include "platform/OWindow.h"

namespace rubello {

namespace {

// Wherever the scene beneath does not reach into a strip, the strip keeps this fill.
constexpr int ShadowBase = 0xFF0000;
constexpr int PressEffectKind = 2;
constexpr int PressEffectSize = 32;

// One shadow strip: the pixels of `below` under the strip (window position sx, sy), tinted
// from (tintX, tintY) on, so that the tint falls 5 pixels right of and below the screen.
std::unique_ptr<OBitmap> ShadowStrip(const OEngine& below, int sx, int sy, int w, int h, int tintX,
                                     int tintY) {
    auto strip = std::make_unique<OBitmap>(w, h);
    strip->fillColour = ShadowBase;
    strip->Fill();
    // Offsets the buffer beneath so that the pixel at window position (sx, sy) lands on the
    // strip's corner. A scene beneath at x 0 and a strip at window x 300 draw at -300.
    strip->Draw(below.backBuffer.get(), below.x - sx, below.y - sy);
    OBitmap tint(w, h);
    tint.fillColour = OKillWindowButton::ShadowColour;
    tint.Fill();
    tint.level = OKillWindowButton::ShadowLevel;
    // The first tintX columns and tintY rows keep the plain pixels from beneath.
    strip->Draw(&tint, tintX, tintY);
    return strip;
}

}  // namespace

OKillWindowButton::OKillWindowButton(OWindow* window, int x, int y, int width, int height)
    : OEngine(window, x, y, width, height) {}

void OKillWindowButton::CentreInWindow(int shift) {
    // With no window, the size counts as 0 and the position comes out negative. A window 640 wide,
    // a screen 400 wide and a shift of 10 give x 110.
    const int ww = window ? window->width : 0;
    const int wh = window ? window->height : 0;
    SetRect((ww - width) / 2 - shift, (wh - height) / 2, width, height);
}

void OKillWindowButton::BuildShadow(const OEngine& below) {
    auto bottom = std::make_unique<OClip>();
    bottom->AddFrame(ShadowStrip(below, x, y + height - ShadowWidth, width, ShadowWidth, ShadowWidth, 0));
    bottom->x = 0;
    bottom->y = height - ShadowWidth;
    bottom->z = ShadowDepth;
    // A refused clip leaves the pointer null, and RemoveShadow then skips it.
    shadowBottom = AddClip(std::move(bottom));

    auto right = std::make_unique<OClip>();
    right->AddFrame(ShadowStrip(below, x + width - ShadowWidth, y, ShadowWidth, height, 0, ShadowWidth));
    right->x = width - ShadowWidth;
    right->y = 0;
    right->z = ShadowDepth;
    shadowRight = AddClip(std::move(right));
}

void OKillWindowButton::RemoveShadow() {
    if (shadowBottom) RemoveClip(shadowBottom, true);
    if (shadowRight) RemoveClip(shadowRight, true);
    shadowBottom = shadowRight = nullptr;
}

void OKillWindowButton::Open(OEngine** slot) {
    // Only the intro may show before every frame loaded at start-up has been checked.
    CheckAllPendingFrames();
    // The scene beneath is whatever the slot holds now, unless it is this screen opened again.
    OEngine* below = slot && *slot != this ? *slot : nullptr;
    // A screen opened again without closing keeps one pair of strips.
    RemoveShadow();
    // The strips copy the buffer beneath as it stands, before it is ticked and redrawn below.
    if (below && below->backBuffer) BuildShadow(*below);
    if (effectsOverlay) effectsOverlay->RemoveAll();
    if (below) {
        // The base Tick is called directly, so a press waiting on the screen beneath does not fire
        // its OnButton from here.
        below->OEngine::Tick(100);
        below->Redraw();
    }
    // The decoration is added once for the object's lifetime, since `decorationAdded` is never
    // cleared here.
    if (hasDecoration && !decorationAdded) {
        AddClipCopy(this, TableEntry(rubello::clips, DecorationClip), 0, 0, DecorationDepth);
        decorationAdded = true;
    }
    // Sorted after the strips and decoration are added, so that each takes its place by depth.
    SortByDepth();
    OEngine::Open(slot);
}

void OKillWindowButton::Close(int result) {
    EndPress();
    RemoveShadow();
    OEngine::Close(result);
}

OClip* OKillWindowButton::EndPress() {
    OClip* button = pressedButton;
    if (button) {
        // The button was hidden on release; it returns on frame 0.
        button->SetFrame(0, 0);
        button->visible = true;
    }
    pressPending = false;
    pressTime = 0;
    pressedButton = nullptr;
    return button;
}

std::unique_ptr<OClip> OKillWindowButton::RemoveClip(OClip* clip, bool destroy) {
    // Forgotten before the clip may be deleted: no pointer here outlives it.
    if (clip == pressedButton) pressedButton = nullptr;
    if (clip == shadowBottom) shadowBottom = nullptr;
    if (clip == shadowRight) shadowRight = nullptr;
    return OEngine::RemoveClip(clip, destroy);
}

std::vector<std::unique_ptr<OClip>> OKillWindowButton::RemoveAllClips(bool destroy) {
    pressedButton = shadowBottom = shadowRight = nullptr;
    return OEngine::RemoveAllClips(destroy);
}

OClipControl* OKillWindowButton::OnLButtonDown(int px, int py) {
    OClipControl* c = OEngine::OnLButtonDown(px, py);
    if (c && c->id >= FirstScreenButtonId && Animate && effectsOverlay) {
        // Ids 10 to 19 map to designs 0 to 9 and ids from 20 on subtract 20, so ids 12 and 22 both
        // give design 2.
        const int design = c->id < 20 ? c->id - 10 : c->id - 20;
        // Whole-pixel insets: the effect sits on the pixel grid of the button's corner.
        const int insetX = (c->width - PressEffectSize) / 2;
        // A 48-pixel button gives an inset of (48 - 32) / 2 = 8; a button narrower than 32 gives a
        // negative inset.
        const int insetY = (c->height - PressEffectSize) / 2;
        const int ex = static_cast<int>(c->x + insetX);
        const int ey = static_cast<int>(c->y + insetY);
        effectsOverlay->Spawn(this, ex, ey, design, PressEffectKind);
    }
    return c;
}

OClipControl* OKillWindowButton::OnLButtonUp(int px, int py) {
    OClipControl* c = OEngine::OnLButtonUp(px, py);
    // Only one press waits at a time. A release while one is pending still returns its control but
    // starts nothing.
    if (!pressPending && c && c->id >= FirstScreenButtonId) {
        pressPending = true;
        pressedButton = c;
        c->visible = false;
        if (screenSound) screenSound->Play(ClickSound, true);
    }
    return c;
}

void OKillWindowButton::Tick(int elapsed) {
    if (pressPending) {
        pressTime += elapsed;
        // The delay must be passed, not merely reached. With 100 ms ticks the action runs on the
        // sixth tick, at 600.
        if (pressTime > PressDelayMs) {
            // The press is cleared and the button shown before OnButton runs, so OnButton may
            // start another press or close the screen. It runs before this tick's moves and
            // drawing.
            if (OClip* button = EndPress()) OnButton(button);
        }
    }
    OEngine::Tick(elapsed);
}

int OKillWindowButton::NextDueMs() const {
    const int scene = OEngine::NextDueMs();
    return pressPending ? std::min(scene, DuePastLimit(pressTime, PressDelayMs)) : scene;
}

OClip* AddClipCopy(OEngine* scene, const OClip* source, int x, int y, double z) {
    if (!scene || !source) return nullptr;
    auto copy = std::make_unique<OClip>(source, 0);
    // A scene 400 wide and a clip 100 wide centre it at 150.
    copy->x = x == -1 ? (scene->width - copy->width) / 2 : x;
    copy->y = y == -1 ? (scene->height - copy->height) / 2 : y;
    copy->z = z;
    copy->SetFrameDelay(0, -1);
    return scene->AddClip(std::move(copy));
}

}  // namespace rubello
