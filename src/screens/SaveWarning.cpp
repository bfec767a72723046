// The line at the foot of the main screen that says the player's game cannot be saved.
#include "screens/SaveWarning.h"

#include "common/SaveProblems.h"
#include "engine/OEngine.h"
#include "screens/list_text.h"
#include "widgets/text_line.h"

namespace rubello {

namespace {

constexpr int WarningColour = 0xB00000;
constexpr char WarningFace[] = "Arial";
constexpr int TextX = 4;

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
    FontStyle font = ListFont(FontSize, WarningFace);
    font.textColour = WarningColour;
    const FontStyle before = currentFont;
    // An opaque strip, so the line reads over whatever lies beneath it.
    line = AddFrameSprite(screen, TextStrip(shown, font, Width, Height, TextX), X, Y, Depth);
    currentFont = before;
}

}  // namespace rubello
