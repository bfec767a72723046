// Fuzz target: whole clip files through the loader, then every frame drawn and the clip ticked.
#include <cstddef>
#include <cstdint>

#include "common/settings_defaults.h"
#include "graphics/OBitmap.h"
#include "graphics/OClip.h"

using namespace rubello;

namespace {

void DrawAll(const OClip& clip, OBitmap& target) {
    for (const auto& frame : clip.frames) {
        target.Draw(frame.get(), frame->offsetX % 64, frame->offsetY % 64);
        target.DrawSubpixel(frame.get(), 1.5, -0.25);
    }
    for (const auto& child : clip.children) DrawAll(*child, target);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OClip clip;
    if (!clip.LoadBytes(data, size, defaults::ClipFrameKey)) return 0;
    OBitmap target(48, 48);
    DrawAll(clip, target);
    for (int i = 0; i < 8; ++i) clip.Tick(100);
    OClip copy(&clip, 0);
    copy.SetLevel(100);
    copy.Tick(100);
    return 0;
}
