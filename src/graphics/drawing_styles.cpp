// The process-wide styles used to draw text and rectangles into surfaces.
#include "graphics/drawing_styles.h"

namespace rubello {

FontStyle currentFont;
PenStyle currentPen;
BrushStyle currentBrush;

}  // namespace rubello
