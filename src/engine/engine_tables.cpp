// Storage of the engine's sprite tables and effect links.
#include "engine/engine_tables.h"

#include "engine/EffectsOverlay.h"

namespace rubello {

std::vector<std::unique_ptr<OClip>> clips;
std::vector<std::unique_ptr<OClip>> mainClips;
std::vector<std::unique_ptr<OClip>> skinClips;
EffectsOverlay* effectsOverlay = nullptr;
OSound* screenSound = nullptr;

}  // namespace rubello
