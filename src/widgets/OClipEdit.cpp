// The text field: editing keys, characters, rendering the visible text and the caret.
#include "widgets/OClipEdit.h"

#include <algorithm>

#include "common/due_time.h"
#include "platform/virtual_keys.h"

namespace rubello {

int OClipEdit::blinkTime = 0;

namespace {
constexpr int KeyBackspace = 8;
constexpr int KeyTabChar = 9;
constexpr int KeyReturnChar = 13;
constexpr int FirstPrintable = 32;
constexpr int LastPrintable = 127;
constexpr int CaretWidth = 2;
constexpr int CaretDrop = 3;
// A selected text is drawn light on the field's text colour.
constexpr int SelectedTextColour = 0xFFF6EE;
}  // namespace

OClipEdit::OClipEdit() = default;

OClipEdit::OClipEdit(const OClip* source, int n) { CopyFrom(source, n); }

void OClipEdit::TakeArea() {
    areaWidth = width;
    areaHeight = height;
    // Loading or copying rebuilt `display`: the text follows the frame, the caret is gone.
    display.push_back(textSurface.get());
    caretShown = false;
}

bool OClipEdit::Load(const std::string& path) {
    const bool loaded = OClipButton::Load(path);
    TakeArea();
    return loaded;
}

void OClipEdit::CopyFrom(const OClip* source, int n) {
    OClipButton::CopyFrom(source, n);
    // A refused copy leaves `display` as it was, text (and caret) included: nothing to redo.
    if (display.size() > 1 && display[1] == textSurface.get()) return;
    TakeArea();
}

bool OClipEdit::OnMouseMove(int px, int py, bool buttonHeld) {
    if (Hit(px, py, true) && !buttonHeld) {
        if (childCount > 2) ShowChild(ChildHighlighted);
        return true;
    }
    ShowChild(ChildNormal);
    return false;
}

bool OClipEdit::OnButtonDown(int px, int py) {
    if (!Hit(px, py, true)) {
        SetFocus(false);
        SetFrame(0, -1);
        return false;
    }
    SetFocus(true);
    SetFrame(0, childCount >= 2 ? ChildPressed : -1);
    return true;
}

void OClipEdit::SetFocus(bool focus) {
    focused = focus;
    if (focus) {
        if (!caretShown) display.push_back(caretSurface.get());
        cursor = 0;
        scroll = 0;
        caretShown = true;
        PlaceCaret();
    } else {
        selected = false;
        if (!caretShown) return;
        display.pop_back();
        caretShown = false;
    }
}

void OClipEdit::SelectAll() {
    selected = !text.empty();
    RenderText();
}

bool OClipEdit::EndSelection(bool erase) {
    if (!selected) return false;
    selected = false;
    if (erase) text.clear();
    cursor = 0;
    scroll = 0;
    RenderText();
    PlaceCaret();
    return true;
}

void OClipEdit::ScrollToCursor() {
    scroll = 0;
    while (scroll < cursor && PrefixOverflows()) ++scroll;
    if (scroll > 0) --scroll;
}

int OClipEdit::OnKeyDown(int key, int /*modifiers*/) {
    if (selected) {
        // Left and Home leave the caret at the start, Right and End go on to the end below.
        if (key == VkLeft || key == VkHome) EndSelection(false);
        if (key == VkDelete) EndSelection(true);
        if (key != VkRight && key != VkEnd) return 0;
        EndSelection(false);
        key = VkEnd;
    }
    const int length = static_cast<int>(text.size());
    switch (key) {
        case VkLeft:
            if (cursor <= 0) break;
            if (cursor == scroll) {
                --scroll;
                RenderText();
            }
            --cursor;
            PlaceCaret();
            break;
        case VkRight:
            if (cursor >= length) break;
            if (PrefixOverflows()) {
                ++scroll;
                RenderText();
            }
            ++cursor;
            PlaceCaret();
            break;
        case VkDelete:
            if (cursor >= length) break;
            text.erase(static_cast<size_t>(cursor), 1);
            RenderText();
            break;
        case VkHome:
            cursor = 0;
            scroll = 0;
            RenderText();
            PlaceCaret();
            break;
        case VkEnd:
            cursor = length;
            ScrollToCursor();
            RenderText();
            PlaceCaret();
            break;
        default:
            break;
    }
    return 0;
}

void OClipEdit::OnChar(int c, int /*modifiers*/) {
    // Backspace, Tab, Return and printable characters re-render the text and re-place the
    // caret (showing it again) even when they change nothing; other characters are ignored.
    // A selected text goes at the first Backspace or printable character, which then types.
    if (c == KeyBackspace || (c >= FirstPrintable && c <= LastPrintable)) {
        if (EndSelection(true) && c == KeyBackspace) return;
    }
    if (c == KeyBackspace) {
        if (!text.empty() && cursor > 0) {
            text.erase(static_cast<size_t>(cursor - 1), 1);
            --cursor;
            ScrollToCursor();
        }
    } else if (c >= FirstPrintable && c <= LastPrintable) {
        if (static_cast<int>(text.size()) < maxLength) {
            text.insert(static_cast<size_t>(cursor), 1, static_cast<char>(c));
            ++cursor;
            if (PrefixOverflows()) ++scroll;
        }
    } else if (c != KeyTabChar && c != KeyReturnChar) {
        return;
    }
    RenderText();
    PlaceCaret();
}

void OClipEdit::RenderText() {
    textSurface->offsetX = marginX;
    textSurface->offsetY = marginY;
    textSurface->Create(std::max(areaWidth - marginX, 1), std::max(areaHeight - marginY, 1),
                        textSurface->fillColour);
    currentFont = font;
    currentFont.backgroundColour = textSurface->fillColour;
    if (selected) {
        currentFont.backgroundColour = font.textColour;
        currentFont.textColour = SelectedTextColour;
    }
    if (scroll < static_cast<int>(text.size()))
        textSurface->DrawText(std::string_view(text).substr(scroll), 0, 0);
    // The paper is see-through; a selection's cell starts at the top-left pixel, so the key is
    // named.
    textSurface->SetColourKey(selected ? textSurface->fillColour : -1);
    MarkNotDrawn();
}

void OClipEdit::PlaceCaret() {
    caretSurface->Create(CaretWidth, font.size, font.textColour);
    caretSurface->SetColourKey(font.backgroundColour);
    caretSurface->offsetX = (text.empty() ? 0 : MeasurePrefix()) + marginX;
    caretSurface->offsetY = marginY + CaretDrop;
    MarkNotDrawn();
    // A caret with pixels blinks on the scene's ticks.
    Wake();
}

int OClipEdit::MeasurePrefix() {
    const int from = std::clamp(scroll, 0, static_cast<int>(text.size()));
    const int to = std::clamp(cursor, from, static_cast<int>(text.size()));
    if (to == from) return 0;
    const FontStyle saved = currentFont;
    currentFont = font;
    int w = 0, h = 0;
    if (!textSurface->MeasureText(std::string_view(text).substr(from, to - from), w, h)) w = 0;
    currentFont = saved;
    return w;
}

int OClipEdit::NextDueMs() const {
    if (caretSurface->Width() <= 0 || caretSurface->Height() <= 0 || !caretSurface->HasPixels()) return NeverDue;
    return DuePastLimit(blinkTime, BlinkMs);
}

void OClipEdit::Tick(int elapsed) {
    if (caretSurface->Width() <= 0 || caretSurface->Height() <= 0 || !caretSurface->HasPixels()) return;
    blinkTime += elapsed;
    if (blinkTime <= BlinkMs) return;
    blinkTime = 0;
    caretSurface->fillColour =
        caretSurface->fillColour == font.textColour ? font.backgroundColour : font.textColour;
    caretSurface->Fill();
    caretSurface->SetColourKey(font.backgroundColour);
    MarkNotDrawn();
}

}  // namespace rubello
