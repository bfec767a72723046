// The platform the free window functions use.
#include "platform/Platform.h"

#include <atomic>

namespace rubello {

namespace {
std::atomic<Platform*> current{nullptr};
}

Platform* Platform::Current() { return current.load(); }

void Platform::SetCurrent(Platform* platform) { current.store(platform); }

bool Platform::PutClipboardText(const std::string&) { return false; }

}  // namespace rubello
