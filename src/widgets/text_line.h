// One line of text drawn once into a bitmap, as the screens' notes, status lines and labels are,
// and the sprite that shows such a bitmap.
#pragma once

#include <memory>
#include <string_view>

#include "graphics/drawing_styles.h"

namespace rubello {

class OBitmap;
class OClip;
class OEngine;

// A strip of width × height filled with `font.backgroundColour`, `text` written on it in `font`
// (the current font afterwards), centred down the strip. Across it the text starts at `x`, or
// with x = −1 stands centred, its start never left of the strip's edge. A text that cannot be
// measured is written as if it had no size.
std::unique_ptr<OBitmap> TextStrip(std::string_view text, const FontStyle& font, int width, int height, int x = -1);

// `text` in `font` on a bitmap just its size, `font.backgroundColour` see-through; null when the
// text cannot be measured or the bitmap made.
std::unique_ptr<OBitmap> FittedText(std::string_view text, const FontStyle& font);

// Adds to `scene` a sprite whose one frame is `frame`, at (x, y, z); null without a frame or when
// the scene refused it.
OClip* AddFrameSprite(OEngine& scene, std::unique_ptr<OBitmap> frame, int x, int y, double z);

}  // namespace rubello
