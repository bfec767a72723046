// A one-line text field made of a button clip, with its text and a blinking caret drawn as
// extra surfaces over the frame.
#pragma once

#include <memory>
#include <string>

#include "graphics/drawing_styles.h"
#include "widgets/OClipButton.h"

namespace rubello {

// Keys move the caret (Left, Right, Home, End) and delete (Delete); characters 32..127 are
// inserted, 8 deletes backwards. `scroll` is the first character shown. Owners set `font`,
// the margins and the text area after construction. The field never sets `clicked`.
// A text the owner proposes can be selected whole: the first character, Backspace, Delete or
// pasted text then replaces it, while Left and Home (or Right and End) only drop the selection
// with the caret at its start (or end).
class OClipEdit : public OClipButton {
public:
    static constexpr int BlinkMs = 300;

    OClipEdit();
    OClipEdit(const OClip* source, int n);

    bool Load(const std::string& path) override;
    void CopyFrom(const OClip* source, int n) override;
    // Blinks the caret; the field has no frame animation and no lifetime.
    void Tick(int elapsed) override;
    // The caret's next blink.
    int NextDueMs() const override;
    bool OnMouseMove(int x, int y, bool buttonHeld) override;
    bool OnButtonDown(int x, int y) override;
    int OnKeyDown(int virtualKey, int modifiers) override;
    void OnChar(int character, int modifiers) override;
    void SetFocus(bool focus) override;

    // Selects the whole text (nothing when it is empty), shown inverted.
    void SelectAll();

    void RenderText();
    void PlaceCaret();
    // Width in `font` of the text from `scroll` up to `cursor`.
    int MeasurePrefix();

    std::string text;
    int cursor = 0;
    int maxLength = 255;
    int marginX = 0, marginY = 0;
    int areaWidth = 1, areaHeight = 1;
    FontStyle font = currentFont;
    std::unique_ptr<OBitmap> textSurface = std::make_unique<OBitmap>(1, 1);
    std::unique_ptr<OBitmap> caretSurface = std::make_unique<OBitmap>(1, 1);
    bool caretShown = false;
    int scroll = 0;
    // The whole text is selected; losing the focus drops the selection.
    bool selected = false;

    // The blink clock shared by every field (only one has the focus at a time).
    static int blinkTime;

private:
    void TakeArea();
    // Scrolls so that the caret at the end of the visible text stays inside the area.
    void ScrollToCursor();
    bool PrefixOverflows() { return areaWidth - marginX < MeasurePrefix(); }
    // Drops the selection; with `erase` its text goes too. False when nothing was selected.
    bool EndSelection(bool erase);
};

}  // namespace rubello
