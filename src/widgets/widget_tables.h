// Sprite tables of the widgets, loaded at start-up.
#pragma once

#include <memory>
#include <vector>

#include "widgets/ABallStr.h"
#include "widgets/OClipButton.h"

namespace rubello {

// "clp/buttons/%d.clp" (33) and "clp/alphabet/%d.clp" (2: 0 letters, 1 score digits). Owned
// here, filled by start-up (tests fill them with their own clips).
extern std::vector<std::unique_ptr<OClipButton>> buttonClips;
extern std::vector<std::unique_ptr<ABallStr>> alphabetClips;

inline constexpr int LetterGlyphs = 0;
inline constexpr int DigitGlyphs = 1;

}  // namespace rubello
