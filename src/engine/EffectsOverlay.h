// The particle effects every screen shares, seen from the screens below the layer that
// implements them.
#pragma once

namespace rubello {

class OEngine;
class OSound;

// Implemented by the particle manager; start-up installs the one instance in `effectsOverlay`.
class EffectsOverlay {
public:
    virtual ~EffectsOverlay() = default;
    // Pieces of one burst of `kind` at (x, y) added to `screen`; −1 targets mean x and y − 200.
    virtual void Spawn(OEngine* screen, int x, int y, int design, int kind, int targetX = -1,
                       int targetY = -1) = 0;
    // Every live piece expires; its screen removes it on its next tick.
    virtual void RemoveAll() = 0;
};

// The program-wide particle manager and effect player the screens use, set by start-up.
// Either may be null (tools, tests): then no piece is spawned and no sound is played.
extern EffectsOverlay* effectsOverlay;
extern OSound* screenSound;

// Plays effect `id` through `screenSound`, if there is one.
void PlayScreenSound(int id, bool restart);

}  // namespace rubello
