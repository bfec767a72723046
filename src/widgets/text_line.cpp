// Text lines drawn into bitmaps, and sprites of one frame.
#include "widgets/text_line.h"

#include <algorithm>

#include "engine/OEngine.h"
#include "graphics/OBitmap.h"
#include "graphics/OClip.h"

namespace rubello {

// Width is raised to at least 1, so a strip of width 0 or less is still one pixel wide. Height is
// passed on unchanged.
std::unique_ptr<OBitmap> TextStrip(std::string_view text, const FontStyle& font, int width, int height, int x) {
    auto surface = std::make_unique<OBitmap>(std::max(1, width), height);
    surface->fillColour = font.backgroundColour;
    surface->Fill();
    currentFont = font;
    int w = 0, h = 0;
    if (!surface->MeasureText(text, w, h)) w = h = 0;
    // Example: width 100 and text 40 wide give a start of (100-40)/2 = 30. Text 120 wide gives
    // -10, which is clamped to 0, so the text's end runs past the strip. Height 20 and text 14
    // high give 3.
    surface->DrawText(text, x == -1 ? std::max(0, (width - w) / 2) : x, (height - h) / 2);
    return surface;
}

std::unique_ptr<OBitmap> FittedText(std::string_view text, const FontStyle& font) {
    currentFont = font;
    // The 1×1 bitmap only serves to measure on; Create then sets it to the text's w × h.
    auto surface = std::make_unique<OBitmap>(1, 1);
    int w = 0, h = 0;
    if (!surface->MeasureText(text, w, h) || !surface->Create(w, h, font.backgroundColour)) return nullptr;
    surface->DrawText(text, 0, 0);
    surface->SetColourKey(font.backgroundColour);
    return surface;
}

OClip* AddFrameSprite(OEngine& scene, std::unique_ptr<OBitmap> frame, int x, int y, double z) {
    if (!frame) return nullptr;
    auto clip = std::make_unique<OClip>();
    clip->AddFrame(std::move(frame));
    clip->x = x;
    clip->y = y;
    clip->z = z;
    // The frame now belongs to the clip and the clip to the scene; the pointer returned is the
    // scene's.
    return scene.AddClip(std::move(clip));
}

}  // namespace rubello
