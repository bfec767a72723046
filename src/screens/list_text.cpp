// The text of the list pages (top ten, statistics): their font and see-through text sprites.
#include "screens/list_text.h"

#include <memory>

#include "engine/OEngine.h"
#include "screens/screen_colour.h"
#include "widgets/text_line.h"

namespace rubello {

FontStyle ListFont(int size, const char* faceName) {
    FontStyle font;
    font.textColour = 0x3131BA;
    font.backgroundColour = ScreenColour;
    font.flags = FontStyle::Bold;
    font.size = size;
    font.faceName = faceName;
    return font;
}

OClip* AddTextSprite(OEngine* scene, int x, int y, double z, int width, int height) {
    auto surface = std::make_unique<OBitmap>(width, height);
    surface->fillColour = ScreenColour;
    surface->Fill();
    surface->SetColourKey(-1);
    return AddFrameSprite(*scene, std::move(surface), x, y, z);
}

}  // namespace rubello
