// Laying out a glyph string.
#include "widgets/AStringB.h"

#include <memory>
#include <numbers>

#include "common/Random.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
// Each glyph's spiral starts this share of the way from the row's centre to its place.
constexpr double StartShare = 0.6;
// An odd multiple of π, so every glyph's spiral begins facing the same way an angle of π would.
constexpr double StartAngle = 21 * std::numbers::pi;
}  // namespace

// Digits map to frames 0–9, and both cases of a letter map to 10–35, since 'A' (65) − 55 and 'a'
// (97) − 87 both give 10. Any other character gets −1, and Show then leaves the glyph's frame
// unchanged.
int GlyphFrame(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 55;
    if (c >= 'a' && c <= 'z') return c - 87;
    if (c == '-') return 36;
    if (c == '?') return 37;
    return -1;
}

AStringB::AStringB(OEngine* screen, int x, int y, std::string_view text, int rise) {
    if (screen) Show(screen, x, y, text, rise);
}

AStringB::~AStringB() { Clear(); }

void AStringB::Show(OEngine* target, int rowX, int rowY, std::string_view shown, int rise) {
    screen = target;
    text = shown;
    const int length = static_cast<int>(shown.size());
    // Centring happens only with a screen: a 640-pixel screen and 4 characters give (640 − 100) /
    // 2 = 270.
    x = rowX == -1 && screen ? (screen->width - length * GlyphPitch) / 2 : rowX;
    y = rowY;
    // Without a screen, the text and position are recorded but no glyph is made.
    if (!screen) return;
    const int centre = x + (length * GlyphPitch) / 2;
    const OClip* letters = TableEntry(alphabetClips, LetterGlyphs);
    for (int k = 0; k < length; ++k) {
        // A space keeps its column but gets no glyph, so later glyphs stay on their pitch.
        if (shown[k] == ' ') continue;
        auto glyph = std::make_unique<ABallStr>(letters, 0);
        glyph->stopped = true;
        glyph->x = -100;
        glyph->y = -100;
        glyph->z = 1.0;
        glyph->targetX = x + k * GlyphPitch;
        glyph->targetY = y;
        // With centre 320 and target 420, the glyph starts at 320 + 100 × 0.6 = 380.
        glyph->startX = static_cast<int>(centre + (glyph->targetX - centre) * StartShare);
        glyph->startY = y - rise;
        // Adds up to a further 1.5π to one full turn, scaled by Next() over Max.
        glyph->sweep = 2 * std::numbers::pi + Random::Next() * 1.5 * std::numbers::pi / Random::Max;
        glyph->startAngle = StartAngle;
        const int frame = GlyphFrame(shown[k]);
        if (frame >= 0) glyph->SetFrame(frame, -1);
        glyph->frameDelay = 0;
        // A glyph the screen refuses is not listed, so Clear never tries to remove it.
        if (ABallStr* added = screen->AddClip(std::move(glyph))) glyphs.push_back(added);
    }
    screen->SortByDepth();
}

void AStringB::Clear() {
    // The list is emptied even when there is no screen to remove the glyphs from.
    if (screen)
        for (ABallStr* glyph : glyphs) screen->RemoveClip(glyph, true);
    glyphs.clear();
    text.clear();
}

}  // namespace rubello
