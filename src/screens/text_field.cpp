// The dialogs' one-line text field.
#include "screens/text_field.h"

#include <memory>

#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "widgets/OClipEdit.h"

namespace rubello {

namespace {
constexpr int FieldClip = 7;
constexpr int TextColour = 0x000052;
constexpr int TextSize = 14;
constexpr int TextLeft = 10;
constexpr int TextTop = 17;
constexpr int TextWidth = 260;
constexpr int TextHeight = 43;
}  // namespace

OClipEdit* AddTextField(OEngine& scene, int areaWidth, int y) {
    const OClip* field = TableEntry(clips, FieldClip);
    // Without clip 7 in the table nothing is built and null is returned.
    if (!field) return nullptr;
    auto edit = std::make_unique<OClipEdit>(field, 0);
    // The field is centred by integer division: an area of 400 and a field 281 wide give left 59.
    const int left = (areaWidth - edit->width) / 2;
    edit->x = left;
    edit->y = y;
    edit->font.textColour = TextColour;
    edit->font.size = TextSize;
    // These place the text inside the field's frame, 10 pixels from its left and 17 down, within a
    // 260 × 43 area.
    edit->marginX = TextLeft;
    edit->marginY = TextTop;
    edit->areaWidth = TextWidth;
    edit->areaHeight = TextHeight;
    return scene.AddControl(std::move(edit));
}

}  // namespace rubello
