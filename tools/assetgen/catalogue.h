// Every data file the game loads, grouped by the code that makes it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assetgen/ClipPlan.h"

namespace rubello::assetgen {

// A finished non-clip file (wave or MIDI) and where it goes below the data root.
struct DataFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

std::vector<DataFile> MakeSounds();  // wav/0.wav .. wav/9.wav
std::vector<DataFile> MakeMusic();   // music/*.mid

std::vector<ClipPlan> MakeHeartClips();   // clp/ball/*, clp/skins/*
std::vector<ClipPlan> MakeGlyphClips();   // clp/alphabet/*
// The hovered group's glyphs: frames 0..9 digits, 10 "+", 11 a heart.
ClipPlan MakeGroupGlyphClip(const std::string& path);
std::vector<ClipPlan> MakeButtonClips();  // clp/buttons/0..32
std::vector<ClipPlan> MakeScreenClips();  // clp/0..35, clp/mainwnd/0..3
ClipPlan MakeIntroClip();                 // clp/intro.clp

// All clip files of the catalogue, in a fixed order.
std::vector<ClipPlan> MakeAllClips();

}  // namespace rubello::assetgen
