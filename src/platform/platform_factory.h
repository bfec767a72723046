// The one place that chooses which back end the game runs on.
#pragma once

#include <memory>

#include "platform/Platform.h"

namespace rubello {

enum class PlatformKind {
    Automatic,  // headless when $RUBELLO_PLATFORM is "headless", else SDL
    Sdl,
    Headless,
};

// The entry point checks `RequireDisplay()` (exit status 1 without a display), then attaches
// `CreatePlatform()` to the window before anything uses it: `OSound::Init` takes its audio
// devices from the window, and `OMusic::SetDevice` takes `Audio().CreateMidiPlayer()`.
std::unique_ptr<Platform> CreatePlatform(PlatformKind kind = PlatformKind::Automatic);

}  // namespace rubello
