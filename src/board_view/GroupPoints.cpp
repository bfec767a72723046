// The hovered group's points and size in the panel.
#include "board_view/GroupPoints.h"

#include "engine/OKillWindowButton.h"
#include "engine/engine_tables.h"

namespace rubello {

namespace {

constexpr int PointPlaces = 11;  // "+" and the ten digits of the largest int
constexpr int SizePlaces = 4;    // three digits (289 at most) and the heart
constexpr char Heart = '*';

// Maps a glyph character to its frame: '0' to '9' give frames 0 to 9, '+' and the heart give
// PlusFrame and HeartFrame; any other character also goes through c - '0'.
int FrameOf(char c) { return c == '+' ? GroupPoints::PlusFrame : c == Heart ? GroupPoints::HeartFrame : c - '0'; }

// The inverse of FrameOf for frames 0 to 11, so Text reads back the characters Spell put in.
char CharOf(int frame) {
    return frame == GroupPoints::PlusFrame ? '+' : frame == GroupPoints::HeartFrame ? Heart : static_cast<char>('0' + frame);
}

}  // namespace

GroupPoints::GroupPoints(OEngine& screen) : screen(screen) {
    // A failed copy leaves the plate null; Show and the destructor skip it.
    plate = AddClipCopy(&screen, TableEntry(clips, PlateClip), PlateX, PlateY, PlateDepth);
    if (plate) plate->visible = false;
    // The point glyphs stay fixed, left to right from PointsX; the size glyphs all start at
    // HeartX, and Show spreads them each time.
    for (int i = 0; i < PointPlaces; ++i) pointGlyphs.push_back(Glyph(PointsX + i * Pitch));
    for (int i = 0; i < SizePlaces; ++i) sizeGlyphs.push_back(Glyph(HeartX));
}

GroupPoints::~GroupPoints() {
    for (OClip* clip : pointGlyphs)
        if (clip) screen.RemoveClip(clip, true);
    for (OClip* clip : sizeGlyphs)
        if (clip) screen.RemoveClip(clip, true);
    if (plate) screen.RemoveClip(plate, true);
}

// A failed copy returns null, which stays in its vector and is skipped everywhere.
OClip* GroupPoints::Glyph(int x) {
    OClip* glyph = AddClipCopy(&screen, TableEntry(clips, GlyphClip), x, GlyphY, GlyphDepth);
    if (glyph) {
        glyph->stopped = true;
        glyph->visible = false;
    }
    return glyph;
}

void GroupPoints::Spell(const std::vector<OClip*>& glyphs, const std::string& text) {
    for (size_t i = 0; i < glyphs.size(); ++i) {
        OClip* glyph = glyphs[i];
        if (!glyph) continue;
        // Glyph i shows text[i] while the text is long enough, and the glyphs past its end are
        // hidden; characters beyond the last glyph are not shown.
        glyph->visible = i < text.size();
        if (glyph->visible) glyph->SetFrame(FrameOf(text[i]), -1);
    }
}

void GroupPoints::Show(int size, int points) {
    // Any size of 0 or below is stored as 0,0, so repeated calls for "nothing hovered" hit the
    // early return below.
    if (size <= 0) size = points = 0;
    // Unchanged values return before any clip is touched.
    if (size == shownSize && points == shownPoints) return;
    shownSize = size;
    shownPoints = points;
    const bool shown = size > 0;
    if (plate) plate->visible = shown;
    // Example: points 550 spells "+550" into glyphs 0 to 3 and hides glyphs 4 to 10.
    Spell(pointGlyphs, shown ? "+" + std::to_string(points) : "");
    const std::string sizeText = shown ? std::to_string(size) + Heart : "";
    // The size ends with the heart at HeartX, whatever its number of digits.
    const int first = HeartX - (static_cast<int>(sizeText.size()) - 1) * Pitch;
    // All four glyphs are moved, hidden ones included, so a longer size later starts from the
    // right places.
    for (size_t i = 0; i < sizeGlyphs.size(); ++i)
        if (sizeGlyphs[i]) sizeGlyphs[i]->x = first + static_cast<int>(i) * Pitch;
    Spell(sizeGlyphs, sizeText);
}

// Built from the glyphs' frames and visibility, not from shownSize and shownPoints, so it reports
// what the screen holds; the heart is left out of the size.
std::string GroupPoints::Text() const {
    std::string points, size;
    for (const OClip* glyph : pointGlyphs)
        if (glyph && glyph->visible) points += CharOf(glyph->currentFrame);
    for (const OClip* glyph : sizeGlyphs)
        if (glyph && glyph->visible && glyph->currentFrame != HeartFrame) size += CharOf(glyph->currentFrame);
    // No visible point glyph means nothing is shown, so the result is empty rather than " ".
    return points.empty() ? "" : points + " " + size;
}

}  // namespace rubello
