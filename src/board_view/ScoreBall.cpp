// The score counter and the flight of its digits.
#include "board_view/ScoreBall.h"

#include <memory>
#include <numbers>

#include "common/Random.h"
#include "engine/OEngine.h"
#include "engine/engine_tables.h"
#include "widgets/widget_tables.h"

namespace rubello {

namespace {
// Each digit's spiral starts this share of the way from the counter's centre to its place.
constexpr double StartShare = 0.25;
// The spiral starts this many pixels above the counter's row.
constexpr int Rise = 200;
constexpr double StartAngle = 21 * std::numbers::pi;
}  // namespace

// Each digit is a still, hidden glyph parked off the screen at -100,-100 until ShowDigits gives it
// a flight; a null AddClip result stays null and is skipped.
ScoreBall::ScoreBall(OEngine& screen) : screen(screen) {
    const OClip* source = TableEntry(alphabetClips, DigitGlyphs);
    for (ABallStr*& digit : digits) {
        auto glyph = std::make_unique<ABallStr>(source, 0);
        glyph->stopped = true;
        glyph->visible = false;
        glyph->x = -100;
        glyph->y = -100;
        digit = screen.AddClip(std::move(glyph));
    }
    // Reset with a total of 0 makes ShowDigits fly in a single digit 0, so a new counter never
    // shows blank.
    Reset();
}

ScoreBall::~ScoreBall() {
    for (ABallStr* digit : digits)
        if (digit) screen.RemoveClip(digit, true);
}

void ScoreBall::Reset() {
    // The progression restarts, so the next AddNextStep adds 10.
    step = 1;
    total = 0;
    // Hiding every digit first makes ShowDigits treat each as new and fly it in again.
    for (ABallStr* digit : digits)
        if (digit) digit->visible = false;
    ShowDigits();
}

void ScoreBall::AddNextStep() {
    // Example: after a restart, three calls add 10, 20 and 30, for 60 in all.
    total += 10 * step;
    ++step;
    ShowDigits();
}

void ScoreBall::Add(int n) {
    total += n;
    ShowDigits();
}

void ScoreBall::ShowDigits() {
    // 576 + (9 * 22) / 2 = 675, the horizontal middle of the nine places.
    constexpr int centre = ScoreX + (Places * DigitPitch) / 2;
    int rest = total;
    int i = 0;
    // The lowest place comes first, and the loop runs at least once, so a total of 0 still shows
    // one digit.
    for (;; ++i) {
        if (ABallStr* digit = digits[i]) {
            digit->SetFrame(rest % 10, -1);
            // Only a digit that is just appearing gets a flight; a digit already shown only
            // changes its frame in place.
            if (!digit->visible) {
                // Digit i stands in column Places - 1 - i: digit 0 lands at 576 + 8 * 22 = 752,
                // the rightmost place.
                digit->targetX = ScoreX + (Places - 1 - i) * DigitPitch;
                digit->targetY = ScoreY;
                // Example: digit 0 starts at 675 + (752 - 675) * 0.25 = 694.25, truncated to 694,
                // a quarter of the way out from the centre.
                digit->startX = static_cast<int>(centre + (digit->targetX - centre) * StartShare);
                digit->startY = ScoreY - Rise;
                // For Random::Next() in 0..Random::Max, the sweep lies between 2π and 3π.
                digit->sweep = 2 * std::numbers::pi + Random::Next() * std::numbers::pi / Random::Max;
                digit->startAngle = StartAngle;
                digit->landed = false;
                digit->visible = true;
            }
        }
        rest /= 10;
        // Stops after the highest non-zero place or after the ninth place, whichever comes first.
        if (i + 1 >= Places || rest == 0) break;
    }
    screen.SortByDepth();
    // Places above the highest one used are hidden, e.g. after a Reset or after the total shrinks.
    for (int j = i + 1; j < Places; ++j)
        if (digits[j]) digits[j]->visible = false;
}

}  // namespace rubello
