// A page runs on the SDL back end only: no choice, and no headless back end linked in.
#include "platform/platform_factory.h"

#include "platform/sdl/SdlPlatform.h"

namespace rubello {

std::unique_ptr<Platform> CreatePlatform(PlatformKind /*kind*/) { return std::make_unique<SdlPlatform>(); }

}  // namespace rubello
