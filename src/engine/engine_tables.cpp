// Storage of the engine's sprite tables and effect links.
#include "engine/engine_tables.h"

#include "audio/OSound.h"
#include "engine/EffectsOverlay.h"

namespace rubello {

std::vector<std::unique_ptr<OClip>> clips;
std::vector<std::unique_ptr<OClip>> mainClips;
std::vector<std::unique_ptr<OClip>> skinClips;
EffectsOverlay* effectsOverlay = nullptr;
OSound* screenSound = nullptr;

void PlayScreenSound(int id, bool restart) {
    if (screenSound) screenSound->Play(id, restart);
}

}  // namespace rubello
