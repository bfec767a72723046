// The options dialog's level boxes, which act as radio buttons, and taking a level back.
#include "screens/AWndOptions.h"

#include "persistence/settings.h"
#include "widgets/OClipCheckBox.h"

namespace rubello {

void AWndOptions::RestoreLevel() {
    Level = previousLevel;
    CheckLevelBox(Level);
}

void AWndOptions::CheckLevelBox(int level) {
    for (int i = 0; i < static_cast<int>(levelBoxes.size()); ++i) {
        if (levelBoxes[i] != nullptr) levelBoxes[i]->SetChecked(i == level);
    }
}

int AWndOptions::CheckedLevel() const {
    for (int i = 0; i < static_cast<int>(levelBoxes.size()); ++i) {
        if (levelBoxes[i] != nullptr && levelBoxes[i]->checked) return i;
    }
    return Level;
}

}  // namespace rubello
