// Loading and releasing the sprite tables every screen copies its clips from.
#include "app/sprite_loading.h"

#include <memory>
#include <string>
#include <vector>

#include "app/fatal_missing_file.h"
#include "board_view/sprite_tables.h"
#include "common/heart_designs.h"
#include "common/paths.h"
#include "engine/engine_tables.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {

constexpr int PieceCount = HeartDesignCount;
constexpr int HeartCount = HeartDesignCount;
constexpr int MainClipCount = 4;
constexpr int ClipCount = 36;
constexpr int ButtonCount = 38;
constexpr int AlphabetCount = 2;
// The skin pair is reported under the name of its first file, whichever is missing.
constexpr char SkinFile[] = "clp/skins/0.clp";
constexpr char SkinShadowFile[] = "clp/skins/0s.clp";

// "clp/ball/" 3 "d.clp" -> "clp/ball/3d.clp".
std::string Numbered(const char* folder, int n, const char* suffix = ".clp") {
    return folder + std::to_string(n) + suffix;
}

template <class T>
bool LoadInto(T& clip, const std::string& relative) {
    return clip.Load(DataPath(relative));
}

template <class T>
std::unique_ptr<T> LoadOrDie(const std::string& relative) {
    auto clip = std::make_unique<T>();
    // FatalMissingFile never returns, so every clip handed back has loaded.
    if (!LoadInto(*clip, relative)) FatalMissingFile(DataPath(relative));
    return clip;
}

// Loads the `count` numbered clips of `folder`, their frames shown without delay.
template <class T>
void LoadStill(std::vector<std::unique_ptr<T>>& table, const char* folder, int count) {
    for (int n = 0; n < count; ++n) table.push_back(LoadOrDie<T>(Numbered(folder, n)));
    // Delays are set only after the whole folder has loaded. Buttons and alphabet clips are never
    // given this call and keep what their files hold.
    for (auto& clip : table) clip->SetFrameDelay(0, -1);
}

void LoadHearts() {
    for (int n = 0; n < PieceCount; ++n) {
        // Pieces come from the "Nd.clp" files, while the hearts below come from "N.clp".
        pieceClips.push_back(LoadOrDie<OClip>(Numbered("clp/ball/", n, "d.clp")));
        pieceClips.back()->frameDelay = 0;
    }
    for (int n = 0; n < HeartCount; ++n) {
        const std::string file = Numbered("clp/ball/", n);
        // Each heart file is loaded twice, once per table, so the two tables hold separate objects
        // with the same settings. `colour` is the file's number n.
        for (auto* table : {&heartPrototypes, &heartDesigns}) {
            auto heart = LoadOrDie<ABall>(file);
            heart->frameDelay = 0;
            heart->motion = HeartMotion::Placed;
            heart->colour = n;
            table->push_back(std::move(heart));
        }
    }
}

void LoadSkins() {
    auto skin = std::make_unique<OClip>();
    auto shadow = std::make_unique<OClip>();
    // If the skin fails, `||` means the shadow is never tried. On success the skin is entry 0 and
    // its shadow entry 1.
    if (!LoadInto(*skin, SkinFile) || !LoadInto(*shadow, SkinShadowFile)) FatalMissingFile(DataPath(SkinFile));
    skinClips.push_back(std::move(skin));
    skinClips.push_back(std::move(shadow));
    for (auto& clip : skinClips) clip->SetFrameDelay(0, -1);
}

}  // namespace

void LoadSpriteTables() {
    // The tables only grow by push_back, so they are emptied first; calling this twice does not
    // double them.
    FreeSpriteTables();
    LoadHearts();
    LoadSkins();
    LoadStill(mainClips, "clp/mainwnd/", MainClipCount);
    LoadStill(clips, "clp/", ClipCount);
    for (int n = 0; n < ButtonCount; ++n) buttonClips.push_back(LoadOrDie<OClipButton>(Numbered("clp/buttons/", n)));
    for (int n = 0; n < AlphabetCount; ++n)
        alphabetClips.push_back(LoadOrDie<ABallStr>(Numbered("clp/alphabet/", n)));
}

void FreeSpriteTables() {
    // Clearing destroys the owned clips; a table never filled is simply empty already.
    pieceClips.clear();
    heartPrototypes.clear();
    heartDesigns.clear();
    mainClips.clear();
    clips.clear();
    buttonClips.clear();
    alphabetClips.clear();
    skinClips.clear();
}

}  // namespace rubello
