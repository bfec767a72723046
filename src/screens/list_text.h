// The text of the list pages (top ten, statistics): their font and the see-through sprites
// their rows and figures are written into.
#pragma once

#include "graphics/drawing_styles.h"

namespace rubello {

class OClip;
class OEngine;

// Bold blue `faceName` of `size` points on the screens' paper.
FontStyle ListFont(int size, const char* faceName);

// Adds to `scene` an empty sprite of width × height at (x, y, z), the paper see-through, to draw
// text into (its first frame); null when the scene refused it.
OClip* AddTextSprite(OEngine* scene, int x, int y, double z, int width, int height);

}  // namespace rubello
