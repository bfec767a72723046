// Small builders for clip descriptions.
#include "assetgen/ClipPlan.h"

namespace rubello::assetgen {

// Builds one FrameRecord per index with offsets and command left at their defaults, so the frames
// show the images in the given order and each advances to the next; the whole list becomes one new
// sequence.
void ClipPlan::AddSequence(const std::vector<int>& imageIndices, bool keyed) {
    std::vector<FrameRecord> frames;
    for (int index : imageIndices) {
        FrameRecord f;
        f.image = index;
        // The index must already name an entry of `images`, because its key colour is read here;
        // unkeyed frames get NoKey instead.
        f.colourKey = keyed ? int(images[index].keyColour) : NoKey;
        frames.push_back(f);
    }
    sequences.push_back(std::move(frames));
}

ClipPlan SingleFrameClip(const std::string& path, Image picture, ImageKind kind, bool keyed, uint32_t keyColour) {
    ClipPlan clip;
    clip.path = path;
    // AddImage runs first, and its returned index (0 in this fresh plan) becomes the only frame of
    // the only sequence.
    clip.AddSequence({clip.AddImage(std::move(picture), kind, keyColour)}, keyed);
    return clip;
}

ClipPlan ChildrenClip(const std::string& path, const std::vector<Image>& looks, uint32_t keyColour) {
    ClipPlan clip;
    clip.path = path;
    // Each look gets its own image and its own one-frame keyed sequence, so three looks give three
    // children showing images 0, 1 and 2.
    for (const Image& look : looks) clip.AddSequence({clip.AddImage(look, ImageKind::RawMasked, keyColour)}, true);
    return clip;
}

}  // namespace rubello::assetgen
