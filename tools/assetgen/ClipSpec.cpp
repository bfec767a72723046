// Small builders for clip descriptions.
#include "assetgen/ClipSpec.h"

namespace rubello::assetgen {

// One FrameRecord per index, with offsets and command left at their defaults, gathered into a
// single sequence that is appended after any already present.
void ClipSpec::AddSequence(const std::vector<int>& imageIndices, bool keyed) {
    std::vector<FrameRecord> frames;
    for (int index : imageIndices) {
        FrameRecord f;
        f.image = index;
        // Reads the key colour of the image the index names, so every index must be within
        // `images`; the colour is stored in the int key field.
        f.colourKey = keyed ? int(images[index].keyColour) : NoKey;
        frames.push_back(f);
    }
    sequences.push_back(std::move(frames));
}

ClipSpec SingleFrameClip(const std::string& path, Image picture, ImageKind kind, bool keyed, uint32_t keyColour) {
    ClipSpec clip;
    clip.path = path;
    // The index AddImage returns becomes the single frame of the single sequence.
    clip.AddSequence({clip.AddImage(std::move(picture), kind, keyColour)}, keyed);
    return clip;
}

ClipSpec ChildrenClip(const std::string& path, const std::vector<Image>& looks, uint32_t keyColour) {
    ClipSpec clip;
    clip.path = path;
    // Each look adds one RawMasked image and one keyed one-frame sequence, so the sequence count
    // equals the number of looks.
    for (const Image& look : looks) clip.AddSequence({clip.AddImage(look, ImageKind::RawMasked, keyColour)}, true);
    return clip;
}

}  // namespace rubello::assetgen
