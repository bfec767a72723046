// A row of check boxes used as a level selector: boxes 0..value are checked.
#pragma once

#include <vector>

#include "widgets/OClipCheckBox.h"

namespace rubello {

class OEngine;

// The boxes are copies of the standard bar box (button clip 20), 30 pixels apart, owned by
// the scene; the bar removes them from it when destroyed, so the scene must outlive the bar.
class AProgressBar {
public:
    static constexpr int BoxClip = 20;
    static constexpr int BoxPitch = 30;

    AProgressBar(OEngine* scene, int count, int x, int y);
    // Answers whether `box` belongs to the bar; if so the value becomes its index.
    virtual bool OnBoxClicked(const OClipControl* box);
    virtual ~AProgressBar();
    AProgressBar(const AProgressBar&) = delete;
    AProgressBar& operator=(const AProgressBar&) = delete;

    // Checks boxes 0..n when the bar has at least n boxes.
    void SetValue(int n);

    OEngine* scene;
    std::vector<OClipCheckBox*> boxes;
    int value = 0;
    int left = 0;
    int top = 0;
};

}  // namespace rubello
