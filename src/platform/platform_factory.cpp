// The one place that chooses which back end the game runs on.
#include "platform/platform_factory.h"

#include <cstdlib>
#include <cstring>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlPlatform.h"

namespace rubello {

std::unique_ptr<Platform> CreatePlatform(PlatformKind kind) {
    if (kind == PlatformKind::Automatic) {
        const char* choice = std::getenv("RUBELLO_PLATFORM");
        kind = choice && std::strcmp(choice, "headless") == 0 ? PlatformKind::Headless : PlatformKind::Sdl;
    }
    if (kind == PlatformKind::Headless) return std::make_unique<HeadlessPlatform>();
    return std::make_unique<SdlPlatform>();
}

}  // namespace rubello
