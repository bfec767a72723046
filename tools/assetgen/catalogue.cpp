// The whole catalogue of clip files in one list.
#include "assetgen/catalogue.h"

namespace rubello::assetgen {

std::vector<ClipPlan> MakeAllClips() {
    std::vector<ClipPlan> all;
    for (auto group : {MakeHeartClips(), MakeGlyphClips(), MakeButtonClips(), MakeScreenClips()})
        for (ClipPlan& clip : group) all.push_back(std::move(clip));
    all.push_back(MakeIntroClip());
    return all;
}

}  // namespace rubello::assetgen
