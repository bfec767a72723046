// Sprite tables for the tests: synthetic hearts, designs and piece clips for the board sprite
// tests, or the real tables of the data tree as start-up fills them.
#pragma once

#include <memory>

#include "board_view/sprite_tables.h"
#include "engine/engine_tables.h"
#include "engine/scene_testkit.h"
#include "widgets/widget_tables.h"

namespace rubello::testkit {

// Heart n: ten 32 × 32 frames of colour 0x100000 × (n + 1) + frame, resting on frame 9; design
// n: white frames with a 4 × 4 square of 0x0000FF + n at (10, 10); pieces: 4 frames of 6 × 6.
inline void FillSpriteTables(int designs = 12) {
    heartPrototypes.clear();
    heartDesigns.clear();
    pieceClips.clear();
    for (int n = 0; n < designs; ++n) {
        auto heart = std::make_unique<ABall>();
        auto design = std::make_unique<ABall>();
        for (int f = 0; f < 10; ++f) {
            heart->AddFrame(SolidSurface(32, 32, 0x100000 * (n + 1) + f));
            auto paint = SolidSurface(32, 32, 0xFFFFFF);
            for (int y = 10; y < 14; ++y)
                for (int x = 10; x < 14; ++x) paint->SetPixel(x, y, 0x0000FF + n);
            design->AddFrame(std::move(paint));
        }
        heart->SetFrameCommand(FrameStop, 0, 0, 9, -1);
        heart->colour = n;
        heart->frameDelay = 0;
        heartPrototypes.push_back(std::move(heart));
        heartDesigns.push_back(std::move(design));
        pieceClips.push_back(SolidClip(6, 6, {0x00AA00 + n, 0x00BB00 + n, 0x00CC00 + n, 0x00DD00 + n}, 4));
    }
}

// The hearts, pieces and the main, screen, button and alphabet clips of the data tree, the
// twelve classic designs, every clip standing still on its first frame; false when a file is
// missing.
inline bool LoadRealSpriteTables() {
    if (!LoadDataTable(pieceClips, "clp/ball/%dd.clp", 12) ||
        !LoadDataTable(heartPrototypes, "clp/ball/%d.clp", 12) ||
        !LoadDataTable(heartDesigns, "clp/ball/%d.clp", 12) || !LoadDataTable(mainClips, "clp/mainwnd/%d.clp", 4) ||
        !LoadDataTable(rubello::clips, "clp/%d.clp", 36) || !LoadDataTable(buttonClips, "clp/buttons/%d.clp", 33) ||
        !LoadDataTable(alphabetClips, "clp/alphabet/%d.clp", 2))
        return false;
    for (auto& piece : pieceClips) piece->frameDelay = 0;
    for (int n = 0; n < 12; ++n)
        for (auto* heart : {heartPrototypes[n].get(), heartDesigns[n].get()}) {
            heart->frameDelay = 0;
            heart->motion = HeartMotion::Placed;
            heart->colour = n;
        }
    for (auto* table : {&mainClips, &rubello::clips})
        for (auto& clip : *table) clip->SetFrameDelay(0, -1);
    return true;
}

inline void ClearSpriteTables() {
    heartPrototypes.clear();
    heartDesigns.clear();
    pieceClips.clear();
}

}  // namespace rubello::testkit
