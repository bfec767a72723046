// The generator's description of one clip file: its pictures and its frame sequences.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/Image.h"

namespace rubello::assetgen {

// How a picture is stored in the file.
enum class ImageKind : int {
    Raw = 0,         // exact pixels, transparency only through a key colour
    RawMasked = 4,   // exact pixels and a transparency byte per pixel
    Jpeg = 10,       // opaque, JPEG-compressed
    JpegMasked = 26  // JPEG-compressed pixels and a transparency byte per pixel
};

// Frame-record key value that disables the colour key.
inline constexpr int NoKey = -2;

struct ClipImage {
    Image picture;
    ImageKind kind = ImageKind::RawMasked;
    // Colour given to fully transparent pixels (and, for Raw, to every pixel that is more
    // than half transparent). It is the key colour of the frames that use the picture.
    uint32_t keyColour = 0xFFFFFF;
};

struct FrameRecord {
    int offsetX = 0, offsetY = 0;
    int image = 0;
    int colourKey = NoKey;
    int command = 0;
    int param1 = 0, param2 = 0;
};

// Frame commands the game's clips understand.
namespace command {
inline constexpr int Advance = 0;
inline constexpr int Stop = 1;
}  // namespace command

struct ClipPlan {
    std::string path;  // relative to the data root, e.g. "clp/buttons/4.clp"
    std::vector<ClipImage> images;
    // One sequence: the clip's own frames; several: one child per sequence.
    std::vector<std::vector<FrameRecord>> sequences;

    int AddImage(Image picture, ImageKind kind, uint32_t keyColour = 0xFFFFFF) {
        images.push_back({std::move(picture), kind, keyColour});
        return int(images.size()) - 1;
    }
    // Appends a sequence whose frames show the given images in order, keyed on each
    // image's key colour when `keyed`, advancing frame by frame.
    void AddSequence(const std::vector<int>& imageIndices, bool keyed);
};

// A clip of one picture in one frame.
ClipPlan SingleFrameClip(const std::string& path, Image picture, ImageKind kind, bool keyed,
                         uint32_t keyColour = 0xFFFFFF);
// One child per picture (button and check-box looks), every picture keyed and masked.
ClipPlan ChildrenClip(const std::string& path, const std::vector<Image>& looks, uint32_t keyColour);

}  // namespace rubello::assetgen
