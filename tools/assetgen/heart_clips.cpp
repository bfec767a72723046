// Heart clips (appear animation, rest and highlight frames), burst pieces and the design picker.
#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/catalogue.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"

namespace rubello::assetgen {

namespace {

// Frames 0..9 of a heart: 0..8 grow and pop, 7 is also the highlight look, 9 rests and stops.
constexpr int HeartFrames = 10;
constexpr int RestFrame = 9;
constexpr int HighlightFrame = 7;
constexpr double AppearScale[HeartFrames] = {0.12, 0.2, 0.3, 0.45, 0.62, 0.8, 1.08, 1.0, 1.03, 1.0};

// Every piece file holds the same number of frames; the game picks one at random per piece.
constexpr int PieceFrames = 8;
constexpr int PieceSize = 14;

ClipPlan HeartClip(int design) {
    ClipPlan clip;
    clip.path = "clp/ball/" + std::to_string(design) + ".clp";
    std::vector<FrameRecord> frames;
    for (int f = 0; f < HeartFrames; ++f) {
        HeartLook look = f == HighlightFrame ? HeartLook::Highlighted : HeartLook::Normal;
        FrameRecord r;
        r.image = clip.AddImage(DrawHeart(design, HeartCell, AppearScale[f], look), ImageKind::RawMasked);
        r.colourKey = 0xFFFFFF;  // designs are painted onto hearts with white as the see-through colour
        r.command = f == RestFrame ? command::Stop : command::Advance;
        frames.push_back(r);
    }
    clip.sequences.push_back(std::move(frames));
    return clip;
}

// One fragment of a burst heart: small hearts, shards and sparkles in the design's colour.
Image Piece(int design, int kind) {
    Canvas canvas(PieceSize, PieceSize);
    cairo_t* cr = canvas.Cr();
    const double c = PieceSize / 2.0;
    Colour body = Hex(HeartColour(design));
    auto shape = [&](cairo_t* g) {
        switch (kind) {
            case 0: HeartPath(g, c, c, 12); break;
            case 1: HeartPath(g, c, c, 8); break;
            case 2:
            case 3:  // small hearts tilted left and right
                cairo_save(g);
                cairo_translate(g, c, c);
                cairo_rotate(g, kind == 2 ? -0.5 : 0.5);
                HeartPath(g, 0, 0, 10);
                cairo_restore(g);
                break;
            case 4: cairo_arc(g, c, c, 3.5, 0, 2 * M_PI); break;
            case 5: StarPath(g, c, c, 6, 2.4, 4); break;
            case 6: StarPath(g, c, c + 0.5, 5.5, 2.4, 5); break;
            default:
                cairo_arc(g, c, c, 4.5, 0, 2 * M_PI);
                cairo_new_sub_path(g);
                cairo_arc_negative(g, c, c, 2.3, 2 * M_PI, 0);
                break;
        }
    };
    cairo_pattern_t* shade = cairo_pattern_create_radial(c - 2, c - 2, 0.5, c, c, 7);
    Colour light = Lighter(body, 0.45), dark = Darker(body, 0.2);
    cairo_pattern_add_color_stop_rgb(shade, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    shape(cr);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    cairo_set_line_width(cr, 0.7);
    SetColour(cr, Darker(body, 0.4));
    cairo_stroke(cr);
    return canvas.Snapshot();
}

ClipPlan PieceClip(int design) {
    ClipPlan clip;
    clip.path = "clp/ball/" + std::to_string(design) + "d.clp";
    std::vector<int> indices;
    for (int k = 0; k < PieceFrames; ++k) indices.push_back(clip.AddImage(Piece(design, k), ImageKind::RawMasked));
    clip.AddSequence(indices, true);
    return clip;
}

// Frame d shows design d: the picker on the options screen, and a smaller copy the game loads.
ClipPlan DesignPicker(const std::string& path, int size) {
    ClipPlan clip;
    clip.path = path;
    std::vector<int> indices;
    for (int d = 0; d < HeartDesignCount; ++d)
        indices.push_back(clip.AddImage(DrawHeart(d, size, 1.0), ImageKind::RawMasked));
    clip.AddSequence(indices, true);
    return clip;
}

}  // namespace

std::vector<ClipPlan> MakeHeartClips() {
    std::vector<ClipPlan> clips;
    for (int d = 0; d < HeartDesignCount; ++d) clips.push_back(HeartClip(d));
    for (int d = 0; d < HeartDesignCount; ++d) clips.push_back(PieceClip(d));
    clips.push_back(DesignPicker("clp/skins/0.clp", HeartCell));
    clips.push_back(DesignPicker("clp/skins/0s.clp", 16));
    return clips;
}

}  // namespace rubello::assetgen
