// The panel line under the score that shows what bursting the hovered group would give.
#pragma once

#include <string>
#include <vector>

namespace rubello {

class OClip;
class OEngine;

// "+N" (the points) on the left of a small well and the group's size with a heart on its right,
// in still glyphs that change at once as the hovered group changes. Its clips belong to `screen`,
// which must outlive it; it removes them when destroyed.
class GroupPoints {
public:
    static constexpr int PlateClip = 30;
    static constexpr int GlyphClip = 29;
    static constexpr int PlusFrame = 10;
    static constexpr int HeartFrame = 11;
    // The well with its caption tab, between the score and the level name.
    static constexpr int PlateX = 572;
    static constexpr int PlateY = 468;
    static constexpr int GlyphY = 479;
    static constexpr int PointsX = 582;
    static constexpr int HeartX = 758;
    static constexpr int Pitch = 15;
    static constexpr double PlateDepth = 50.0;
    static constexpr double GlyphDepth = 40.0;

    explicit GroupPoints(OEngine& screen);
    ~GroupPoints();
    GroupPoints(const GroupPoints&) = delete;
    GroupPoints& operator=(const GroupPoints&) = delete;

    // Shows "+points" and `size`; a size of 0 shows nothing at all.
    void Show(int size, int points);
    // What the line shows, read back from its glyphs: "+550 10" or "".
    std::string Text() const;

private:
    OClip* Glyph(int x);
    // Puts `text` (digits, '+', '*' for the heart) into `glyphs` from the left, hiding the rest.
    static void Spell(const std::vector<OClip*>& glyphs, const std::string& text);

    OEngine& screen;
    OClip* plate = nullptr;
    // "+" and up to ten digits, from the left.
    std::vector<OClip*> pointGlyphs;
    // Up to three digits and the heart, ending at HeartX.
    std::vector<OClip*> sizeGlyphs;
    int shownSize = 0;
    int shownPoints = 0;
};

}  // namespace rubello
