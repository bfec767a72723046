// The high-contrast hearts stay apart without hue: in greyscale, for protanopes and for
// deuteranopes, and by the outline of their symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assetgen/hearts.h"
#include "common/heart_designs.h"

namespace rubello::assetgen {
namespace {

using Vec = std::array<double, 3>;
using Matrix = std::array<Vec, 3>;

// Dichromat simulations of Machado, Oliveira and Fernandes (2009) at severity 1.0, applied to
// linear sRGB.
constexpr Matrix Protanopia = {{{0.152286, 1.052583, -0.204868},
                                {0.114503, 0.786281, 0.099216},
                                {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix Deuteranopia = {{{0.367322, 0.860646, -0.227968},
                                  {0.280085, 0.672501, 0.047413},
                                  {-0.011820, 0.042940, 0.968881}}};

double Linear(uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const Vec& rgb) { return 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2]; }

Vec Apply(const Matrix& m, const Vec& v) {
    Vec out{};
    for (int i = 0; i < 3; ++i) out[i] = std::clamp(m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2], 0.0, 1.0);
    return out;
}

// CIELAB under D65 from linear sRGB.
Vec Lab(const Vec& rgb) {
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = Luminance(rgb);
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(const Vec& a, const Vec& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The resting heart's opaque body as drawn (shading, gloss and outline; not the soft edge, its
// shadow or the symbol, whose outline is checked on its own).
std::vector<Vec> BodyPixels(int design) {
    const Image heart = DrawHeart(design, HeartCell, 1.0, HeartLook::Plain);
    std::vector<Vec> pixels;
    for (int y = 0; y < heart.Height(); ++y)
        for (int x = 0; x < heart.Width(); ++x)
            if (const Rgba& p = heart.At(x, y); p.a == 255) pixels.push_back({Linear(p.r), Linear(p.g), Linear(p.b)});
    return pixels;
}

enum class Vision { Grey, Protan, Deutan };

// The colour a viewer sees across the heart's body: the mean of its pixels (as light adds up)
// as that viewer sees them, in CIELAB. Greyscale keeps only lightness.
Vec SeenColour(int design, Vision vision) {
    Vec sum{};
    const std::vector<Vec> pixels = BodyPixels(design);
    for (Vec p : pixels) {
        if (vision == Vision::Grey) p = {Luminance(p), Luminance(p), Luminance(p)};
        if (vision == Vision::Protan) p = Apply(Protanopia, p);
        if (vision == Vision::Deutan) p = Apply(Deuteranopia, p);
        for (int i = 0; i < 3; ++i) sum[i] += p[i];
    }
    for (double& s : sum) s /= static_cast<double>(std::max<size_t>(pixels.size(), 1));
    return Lab(sum);
}

// Lightness decides in greyscale: ten units of CIELAB lightness (about ten just-noticeable steps)
// keep two 32-pixel hearts apart at a glance. A dichromat still sees some hue, so the whole
// colour difference counts there, with the same margin over the least step in lightness.
TEST(HighContrastHearts, EveryTwoDifferInGreyscaleAndForRedGreenBlindness) {
    struct Check {
        Vision vision;
        const char* name;
        double minimum;
    };
    const Check checks[] = {{Vision::Grey, "greyscale", 10.0},
                            {Vision::Protan, "protanopia", 12.0},
                            {Vision::Deutan, "deuteranopia", 12.0}};
    for (const Check& check : checks) {
        std::vector<Vec> seen;
        for (int design : HighContrastDesigns) seen.push_back(SeenColour(design, check.vision));
        for (size_t a = 0; a < seen.size(); ++a)
            for (size_t b = a + 1; b < seen.size(); ++b)
                EXPECT_GE(Distance(seen[a], seen[b]), check.minimum)
                    << check.name << ": designs " << HighContrastDesigns[a] << " (L* " << seen[a][0] << ") and "
                    << HighContrastDesigns[b] << " (L* " << seen[b][0] << ")";
    }
}

TEST(HighContrastHearts, TheSetSpansFromDarkToLight) {
    // The whole range, so each heart reads as its own grey rather than six middle tones.
    double darkest = 100, lightest = 0;
    for (int design : HighContrastDesigns) {
        const double lightness = SeenColour(design, Vision::Grey)[0];
        darkest = std::min(darkest, lightness);
        lightest = std::max(lightest, lightness);
    }
    EXPECT_LT(darkest, 30);
    EXPECT_GT(lightest, 75);
}

// The symbol of a design: the pixels its symbol changes against the plain heart.
std::vector<bool> SymbolMask(int design) {
    const Image marked = DrawHeart(design, HeartCell, 1.0);
    const Image plain = DrawHeart(design, HeartCell, 1.0, HeartLook::Plain);
    std::vector<bool> mask;
    for (int y = 0; y < marked.Height(); ++y)
        for (int x = 0; x < marked.Width(); ++x) {
            const Rgba& m = marked.At(x, y);
            const Rgba& p = plain.At(x, y);
            const int change = std::max({std::abs(m.r - p.r), std::abs(m.g - p.g), std::abs(m.b - p.b)});
            mask.push_back(change > 64);
        }
    return mask;
}

TEST(HighContrastHearts, SymbolsDifferInOutline) {
    // Two symbols overlap in under 60 % of the pixels either covers, so each is its own shape.
    std::vector<std::vector<bool>> masks;
    for (int design : HighContrastDesigns) masks.push_back(SymbolMask(design));
    for (size_t a = 0; a < masks.size(); ++a) {
        const long ink = std::count(masks[a].begin(), masks[a].end(), true);
        EXPECT_GT(ink, 20) << "design " << HighContrastDesigns[a] << " shows no symbol";
        for (size_t b = a + 1; b < masks.size(); ++b) {
            long both = 0, either = 0;
            for (size_t i = 0; i < masks[a].size(); ++i) {
                both += masks[a][i] && masks[b][i];
                either += masks[a][i] || masks[b][i];
            }
            EXPECT_LT(static_cast<double>(both) / static_cast<double>(either), 0.6)
                << "designs " << HighContrastDesigns[a] << " and " << HighContrastDesigns[b];
        }
    }
}

}  // namespace
}  // namespace rubello::assetgen
