// The line at the foot of the main screen that says the player's game cannot be saved.
#include "screens/SaveWarning.h"

#include "common/SaveProblems.h"
#include "engine/OEngine.h"
#include "screens/list_text.h"

namespace rubello {

namespace {

constexpr int WarningColour = 0xB00000;
constexpr char WarningFace[] = "Arial";

}  // namespace

SaveWarning::SaveWarning(OEngine& owner) : screen(owner) {}

SaveWarning::~SaveWarning() { Remove(); }

void SaveWarning::Remove() {
    if (line) screen.RemoveClip(line, true);
    line = nullptr;
}

void SaveWarning::Update() {
    const uint64_t generation = SaveProblems::Generation();
    if (seenAny && generation == seenGeneration) return;
    seenAny = true;
    seenGeneration = generation;
    const std::string text = SaveProblems::Warning();
    if (text == shown) return;
    Remove();
    shown = text;
    if (shown.empty()) return;
    line = AddTextSprite(&screen, X, Y, Depth, Width, Height);
    if (!line || line->frames.empty()) return;
    // An opaque strip, so the line reads over whatever lies beneath it.
    line->frames[0]->SetColourKey(-2);
    FontStyle font = ListFont(FontSize, WarningFace);
    font.textColour = WarningColour;
    const FontStyle before = currentFont;
    currentFont = font;
    int w = 0, h = 0;
    OBitmap& surface = *line->frames[0];
    if (surface.MeasureText(shown, w, h)) surface.DrawText(shown, 4, (Height - h) / 2);
    currentFont = before;
}

}  // namespace rubello
