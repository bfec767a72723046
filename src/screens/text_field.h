// The dialogs' one-line text field, as the name and the deal number questions show it.
#pragma once

namespace rubello {

class OClipEdit;
class OEngine;

// Adds to `scene` the field of clip 7 with dark blue 14-point text in its frame, at height `y`,
// centred on a whole pixel across the first `areaWidth` pixels of the scene; null when the
// clip is missing or the scene refused it.
OClipEdit* AddTextField(OEngine& scene, int areaWidth, int y);

}  // namespace rubello
