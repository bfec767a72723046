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

std::unique_ptr<Platform> CreatePlatform(PlatformKind kind = PlatformKind::Automatic);

}  // namespace rubello
