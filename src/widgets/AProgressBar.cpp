// The level selector bar.
#include "widgets/AProgressBar.h"

#include <algorithm>

#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "widgets/widget_tables.h"

namespace rubello {

AProgressBar::AProgressBar(OEngine* scene, int count, int x, int y) : scene(scene), left(x), top(y) {
    const OClip* source = TableEntry(buttonClips, BoxClip);
    // Without a scene no boxes are made, and a box the scene refuses is left out, so boxes can
    // hold fewer than count.
    for (int i = 0; i < count && scene; ++i) {
        auto box = std::make_unique<OClipCheckBox>(source, 0);
        box->x = x + BoxPitch * i;
        box->y = y;
        box->checked = false;
        if (OClipCheckBox* added = scene->AddControl(std::move(box))) boxes.push_back(added);
    }
}

AProgressBar::~AProgressBar() {
    for (OClipCheckBox* box : boxes) scene->RemoveControl(box, true);
}

void AProgressBar::SetValue(int n) {
    // n may equal the box count, which checks every box; a larger n changes nothing. With 3 boxes,
    // SetValue(1) checks boxes 0 and 1.
    if (static_cast<int>(boxes.size()) < n) return;
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) boxes[i]->SetChecked(i <= n);
    value = n;
}

bool AProgressBar::OnBoxClicked(const OClipControl* box) {
    auto it = std::find(boxes.begin(), boxes.end(), box);
    if (it == boxes.end()) return false;
    // The clicked box's index becomes the value, so clicking box 2 checks boxes 0 to 2.
    SetValue(static_cast<int>(it - boxes.begin()));
    return true;
}

}  // namespace rubello
