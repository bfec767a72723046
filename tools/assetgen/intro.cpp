// The intro: hearts drop into place, the name rises and settles, and the last frame stops.
#include <algorithm>
#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/catalogue.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"
#include "assetgen/screens.h"

namespace rubello::assetgen {

namespace {

constexpr int Size = 400;
constexpr int Images = 24;
// Each picture is shown for several frames, so the whole animation lasts about 290 ticks and
// ends on a frame that stops it; at any speed the last picture is the finished title.
constexpr int RepeatsPerImage = 12;
constexpr uint32_t SeeThrough = 0xFF0000;

double EaseOutBack(double t) {
    const double c = 1.7;
    t -= 1;
    return 1 + (c + 1) * t * t * t + c * t * t;
}

// Frame at time t in 0..1.
Image IntroFrame(double t) {
    Canvas canvas(Size, Size);
    cairo_t* cr = canvas.Cr();
    VerticalGradient(cr, 0, Size, Hex(0xFBE7DE), Hex(0xF3CDBF));
    cairo_paint(cr);
    // A ring of hearts of every classic design falls in one after the other.
    for (int i = 0; i < ClassicDesignCount; ++i) {
        double start = i * 0.035, local = std::clamp((t + 0.06 - start) / 0.32, 0.0, 1.0);
        if (local <= 0) continue;
        double a = -M_PI / 2 + i * 2 * M_PI / ClassicDesignCount;
        double tx = 200 + 150 * std::cos(a), ty = 178 + 125 * std::sin(a);
        double y = ty - (1 - EaseOutBack(local)) * 170;
        Canvas heart(DrawHeart(i, 44, 1.0));
        cairo_set_source_surface(cr, heart.Surface(), tx - 22, y - 22);
        cairo_paint_with_alpha(cr, std::min(1.0, local * 3));
    }
    // The name grows in once the hearts are down.
    double name = std::clamp((t - 0.55) / 0.3, 0.0, 1.0);
    if (name > 0) {
        cairo_save(cr);
        cairo_translate(cr, 200, 190);
        double s = EaseOutBack(name);
        cairo_scale(cr, s, s);
        cairo_translate(cr, -200, -190);
        DrawWordmark(canvas, 200, 205, 58);
        cairo_restore(cr);
    }
    double hint = std::clamp((t - 0.85) / 0.15, 0.0, 1.0);
    if (hint > 0) {
        DrawText(cr, Face::SansBold, 15, 200, 238, "a game of hearts", Hex(0x8E3A66, hint), Align::Centre);
        DrawText(cr, Face::Sans, 13, 200, 372, "Click or press a key to start", Hex(palette::Ink, hint),
                 Align::Centre);
    }
    return canvas.Snapshot();
}

}  // namespace

ClipPlan MakeIntroClip() {
    ClipPlan clip;
    clip.path = "clp/intro.clp";
    std::vector<FrameRecord> frames;
    for (int i = 0; i < Images; ++i) {
        int image = clip.AddImage(IntroFrame(double(i) / (Images - 1)), ImageKind::Jpeg, SeeThrough);
        for (int r = 0; r < RepeatsPerImage; ++r) {
            FrameRecord f;
            f.image = image;
            f.colourKey = int(SeeThrough);
            frames.push_back(f);
        }
    }
    frames.back().command = command::Stop;
    clip.sequences.push_back(std::move(frames));
    return clip;
}

}  // namespace rubello::assetgen
