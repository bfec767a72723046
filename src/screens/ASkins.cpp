// The heart design picker of the options screen.
#include "screens/ASkins.h"

#include <algorithm>
#include <memory>

#include "engine/EffectsOverlay.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "persistence/settings.h"

namespace rubello {

namespace {

constexpr int PickerClip = 0;

}  // namespace

// Lays the sprites out in a row, Pitch pixels apart from (x, y), each stopped so it keeps the
// frame it is given. A sprite is kept only when AddClip returns it, so `sprites` can hold fewer
// than `count` entries.
ASkins::ASkins(OEngine* screen, int x, int y, int count) : screen(screen), x(x), y(y), count(count) {
    const OClip* source = TableEntry(skinClips, PickerClip);
    if (screen == nullptr || source == nullptr) return;
    for (int i = 0; i < count; ++i) {
        auto sprite = std::make_unique<OClip>(source, 0);
        sprite->x = x + Pitch * i;
        sprite->y = y;
        sprite->stopped = true;
        if (OClip* added = screen->AddClip(std::move(sprite))) sprites.push_back(added);
    }
}

ASkins::~ASkins() {
    for (OClip* sprite : sprites) screen->RemoveClip(sprite, true);
}

// Stops at the shorter of the two: three sprites and five designs set only the first three.
void ASkins::SetFrom(std::span<const int> designs) {
    for (size_t i = 0; i < sprites.size() && i < designs.size(); ++i) ShowDesign(static_cast<int>(i), designs[i]);
}

void ASkins::ApplyTo(std::span<int> designs) const {
    for (size_t i = 0; i < sprites.size() && i < designs.size(); ++i) designs[i] = Design(static_cast<int>(i));
}

void ASkins::ShowDesign(int i, int design) {
    sprites[i]->SetFrame(design, 0);
}

int ASkins::Design(int i) const {
    return sprites[i]->currentFrame;
}

// Each sprite is also put back at its cell here. The bounds are strict: with x = 100, sprite 1
// takes px 133 to 163, and px 132 misses.
int ASkins::HitTest(int px, int py) {
    for (int i = 0; i < static_cast<int>(sprites.size()); ++i) {
        const int left = x + Pitch * i;
        sprites[i]->x = left;
        sprites[i]->y = y;
        if (px > left && px < left + Pitch && py > y && py < y + Pitch) return i;
    }
    return -1;
}

// Subtracts the screen's position to turn window coordinates into scene coordinates. The pieces
// are spawned there with the colour's current design from `Skins`.
void ASkins::OnPress(int px, int py) {
    const int sx = px - screen->x;
    const int sy = py - screen->y;
    const int i = HitTest(sx, sy);
    if (i == -1) return;
    if (effectsOverlay) effectsOverlay->Spawn(screen, sx, sy, Skins[i], PieceKind);
    sprites[i]->visible = false;
}

// Every sprite is shown again before the hit test, so a release off the sprites still brings back
// the one the press hid.
void ASkins::OnRelease(int px, int py) {
    for (OClip* sprite : sprites) sprite->visible = true;
    const int i = HitTest(px - screen->x, py - screen->y);
    if (i == -1) return;
    ShowDesign(i, NextFreeDesign(Design(i)));
    ApplyTo(Skins);
}

int ASkins::NextFreeDesign(int current) const {
    // The number of designs is the first sprite's frame count. With no sprites it is 0, so the
    // loop never runs and nothing is taken modulo zero.
    const int designs = sprites.empty() ? 0 : sprites.front()->frameCount;
    for (int step = 1; step < designs; ++step) {
        // With 6 designs, current 4, and 5 and 0 already in `Skins`, the candidates are 5, 0 and
        // then 1, which is returned.
        const int candidate = (current + step) % designs;
        if (std::find(Skins.begin(), Skins.end(), candidate) == Skins.end()) return candidate;
    }
    return current;
}

}  // namespace rubello
