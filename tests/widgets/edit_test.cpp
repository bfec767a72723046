// The text field: typing, editing keys, scrolling, the rendered text and the blinking caret.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/OEngine.h"
#include "engine/scene_testkit.h"
#include "graphics/drawing_styles.h"
#include "platform/virtual_keys.h"
#include "widgets/OClipEdit.h"

namespace rubello {
namespace {

using testkit::LooksClip;
using testkit::TestWindow;

// Text and background colours of the field's font; the pixel checks below compare against them.
constexpr int Ink = 0x000052;
constexpr int Paper = 0xFFFFFF;

struct EditField : ::testing::Test {
    TestWindow window;
    // The scene sits at 0,0, so window points and scene points are the same.
    OEngine scene{&window, 0, 0, 400, 300};
    OClipEdit* edit = nullptr;

    void SetUp() override {
        auto source = LooksClip(200, 40, {0xDDDDDD, 0xCCCCCC, 0xEEEEEE});
        auto field = std::make_unique<OClipEdit>(source.get(), 0);
        field->font.textColour = Ink;
        field->font.backgroundColour = Paper;
        field->font.size = 14;
        field->x = 50;
        field->y = 50;
        edit = scene.AddControl(std::move(field));
        // blinkTime is shared by every field. Resetting it here starts each test at the beginning
        // of a shown caret phase.
        OClipEdit::blinkTime = 0;
    }
    void Type(const std::string& text) {
        for (char c : text) scene.OnChar(c, 0);
    }
    void Key(int key) { scene.OnKeyDown(key, 0); }
    // Measures with the field's font by swapping the global currentFont and restoring it
    // afterwards. The 1 by 1 bitmap is needed only to call MeasureText.
    int Width(const std::string& text) {
        const FontStyle saved = currentFont;
        currentFont = edit->font;
        int w = 0, h = 0;
        OBitmap probe(1, 1);
        probe.MeasureText(text, w, h);
        currentFont = saved;
        return w;
    }
};

TEST_F(EditField, CopyTakesTheClipSizeAsTextAreaAndShowsTheTextAfterTheFrame) {
    // The text area takes the 200 by 40 size of the source clip.
    EXPECT_EQ(edit->areaWidth, 200);
    EXPECT_EQ(edit->areaHeight, 40);
    ASSERT_EQ(edit->display.size(), 2u);
    EXPECT_EQ(edit->display[1], edit->textSurface.get());
    // A copy that is refused changes nothing: no second text surface, the caret still removable.
    edit->SetFocus(true);
    // The refused copy leaves three surfaces: frame, text and the caret added by focus. Losing
    // focus then removes just the caret.
    edit->CopyFrom(nullptr, 0);
    EXPECT_EQ(edit->display.size(), 3u);
    edit->SetFocus(false);
    EXPECT_EQ(edit->display.size(), 2u);
}

TEST_F(EditField, PressFocusesAndShowsTheCaretAPressElsewhereTakesItAway) {
    // 60,60 lies inside the field spanning 50..250 by 50..90, so the press focuses it and adds the
    // caret as the third surface.
    EXPECT_TRUE(scene.OnLButtonDown(60, 60) == edit);
    EXPECT_TRUE(edit->focused);
    ASSERT_EQ(edit->display.size(), 3u);
    EXPECT_EQ(edit->display[2], edit->caretSurface.get());
    EXPECT_EQ(edit->currentChild, 1);
    scene.OnLButtonUp(60, 60);
    EXPECT_FALSE(edit->clicked) << "a field raises no click";
    scene.OnLButtonDown(10, 10);
    EXPECT_FALSE(edit->focused);
    EXPECT_EQ(edit->display.size(), 2u);
}

TEST_F(EditField, TypingHomeAndDelete) {
    edit->SetFocus(true);
    Type("abc");
    EXPECT_EQ(edit->text, "abc");
    EXPECT_EQ(edit->cursor, 3);
    Key(VkHome);
    // Home moves the cursor to 0, so Delete removes the "a" after it and the cursor stays at 0.
    Key(VkDelete);
    EXPECT_EQ(edit->text, "bc");
    EXPECT_EQ(edit->cursor, 0);
    Key(VkRight);
    Type("X");
    EXPECT_EQ(edit->text, "bXc");
    // Backspace (8) removes the character before the cursor: first X, then b.
    scene.OnChar(8, 0);
    scene.OnChar(8, 0);
    EXPECT_EQ(edit->text, "c");
    EXPECT_EQ(edit->cursor, 0);
    scene.OnChar(8, 0);  // nothing before the cursor
    EXPECT_EQ(edit->text, "c");
    Key(VkEnd);
    EXPECT_EQ(edit->cursor, 1);
    Key(VkLeft);
    Key(VkLeft);
    // The second Left at 0 leaves the cursor at 0.
    EXPECT_EQ(edit->cursor, 0);
}

// A selected proposal: what replaces it, and the keys that only put the caret at one of its
// ends; either way the selection is gone afterwards.
TEST_F(EditField, ASelectedTextIsReplacedByTypingOrLeftForTheCaret) {
    struct Case {
        const char* what;
        std::function<void(EditField&)> act;
        const char* text;
        int cursor;
    };
    // The paste case takes "Zoe" from this clipboard.
    window.Headless().SetClipboardText(std::string("Zoe"));
    const Case cases[] = {
        {"a character", [](EditField& f) { f.Type("Ann"); }, "Ann", 3},
        {"Backspace", [](EditField& f) { f.scene.OnChar(8, 0); }, "", 0},
        {"Delete", [](EditField& f) { f.Key(VkDelete); }, "", 0},
        {"a paste", [](EditField& f) { f.scene.OnKeyDown(VkV, ModCtrl); }, "Zoe", 3},
        {"Left", [](EditField& f) { f.Key(VkLeft); f.Type("x"); }, "xNovice", 1},
        {"Home", [](EditField& f) { f.Key(VkHome); f.Type("x"); }, "xNovice", 1},
        {"Right", [](EditField& f) { f.Key(VkRight); f.Type("x"); }, "Novicex", 7},
        {"End", [](EditField& f) { f.Key(VkEnd); f.Type("x"); }, "Novicex", 7},
        {"Enter", [](EditField& f) { f.scene.OnChar(13, 0); }, "Novice", 0},
        {"a press elsewhere", [](EditField& f) { f.scene.OnLButtonDown(10, 10); }, "Novice", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from "Novice", focused and fully selected.
        edit->text = "Novice";
        edit->SetFocus(true);
        edit->SelectAll();
        ASSERT_TRUE(edit->selected);
        c.act(*this);
        EXPECT_EQ(edit->text, c.text);
        EXPECT_EQ(edit->cursor, c.cursor);
        // The Enter case's selection is not checked.
        if (std::string(c.what) != "Enter") {
            EXPECT_FALSE(edit->selected);
        }
    }
    // SelectAll on empty text selects nothing.
    edit->text.clear();
    edit->SelectAll();
    EXPECT_FALSE(edit->selected) << "nothing to select";
}

TEST_F(EditField, OnlyPrintableCharactersUpToTheMaximumAreTaken) {
    edit->SetFocus(true);
    // Bytes 1 and 27 and the byte above 127 are dropped; "a" and "b" are kept. Tab (9) and Return
    // (13) below add nothing, but 127 is taken.
    Type(std::string("a\x01\x1b") + "\xE9" + "b");
    scene.OnChar(9, 0);
    scene.OnChar(13, 0);
    scene.OnChar(127, 0);
    EXPECT_EQ(edit->text, "ab\x7f");
    edit->maxLength = 5;
    // With a maximum of 5, only "cd" of the five characters fits.
    Type("cdefg");
    EXPECT_EQ(edit->text,
              "ab\x7f"
              "cd");
}

TEST_F(EditField, EditingCharactersShowTheCaretAgainEvenWhenTheyChangeNothing) {
    edit->SetFocus(true);
    Type("a");
    Key(VkHome);
    // The field is now full and the cursor stands at 0. So Backspace, Tab, Return and "x" all
    // change neither the text nor the cursor.
    edit->maxLength = 1;
    struct Case {
        int character;
        bool caretShown;
    };
    // Backspace at the start, Tab, Return, a character of a full field; then ignored ones.
    const Case cases[] = {{8, true}, {9, true}, {13, true}, {'x', true}, {0xE9, false}, {1, false}};
    for (const Case& c : cases) {
        edit->PlaceCaret();
        OClipEdit::blinkTime = 0;
        // A tick of 301 ms passes the 300 ms phase and hides the caret before each character.
        edit->Tick(301);
        ASSERT_EQ(edit->caretSurface->GetPixel(0, 0), Paper) << "the caret is in its hidden phase";
        scene.OnChar(c.character, 0);
        EXPECT_EQ(edit->caretSurface->GetPixel(0, 0), c.caretShown ? Ink : Paper) << c.character;
        EXPECT_EQ(edit->text, "a") << c.character;
        EXPECT_EQ(edit->cursor, 0) << c.character;
    }
}

TEST_F(EditField, AFullFieldIgnoresFurtherCharacters) {
    edit->SetFocus(true);
    Type(std::string(300, 'i'));
    // Without a set maximum, the field keeps 255 characters.
    EXPECT_EQ(edit->text.size(), 255u);
    EXPECT_EQ(edit->cursor, 255);
}

TEST_F(EditField, TypingPastTheVisibleWidthScrollsOneCharacterPerKey) {
    edit->areaWidth = 60;
    edit->SetFocus(true);
    int firstOverflow = 0;
    while (Width(std::string(firstOverflow, 'M')) <= 60) ++firstOverflow;
    ASSERT_GT(firstOverflow, 1);
    for (int n = 1; n <= firstOverflow + 4; ++n) {
        Type("M");
        // Once the text no longer fits, each key scrolls one more. If five Ms first overflow, four
        // give scroll 0, five give 1 and nine give 5.
        EXPECT_EQ(edit->scroll, std::max(0, n - firstOverflow + 1)) << n << " characters";
    }
    // Home shows the start again; End scrolls back to the last place where the text overflowed.
    Key(VkHome);
    EXPECT_EQ(edit->scroll, 0);
    Key(VkEnd);
    const int length = static_cast<int>(edit->text.size());
    int fits = 0;
    while (Width(std::string(length - fits, 'M')) > 60) ++fits;
    // fits is how many leading characters must go for the rest to fit, and End scrolls one fewer.
    // Nine Ms of which four fit give fits 5 and scroll 4, one less than typing left.
    EXPECT_EQ(edit->scroll, fits - 1);
    // Left at the first visible character scrolls back one.
    edit->cursor = edit->scroll;
    const int before = edit->scroll;
    Key(VkLeft);
    EXPECT_EQ(edit->scroll, before - 1);
    EXPECT_EQ(edit->cursor, before - 1);
}

TEST_F(EditField, RenderedTextSitsInsideTheMarginsOnAKeyedCell) {
    edit->marginX = 10;
    edit->marginY = 17;
    edit->SetFocus(true);
    Type("W");
    const OBitmap& text = *edit->textSurface;
    EXPECT_EQ(text.offsetX, 10);
    EXPECT_EQ(text.offsetY, 17);
    // The text surface spans the area minus the margins: 200 - 10 = 190 by 40 - 17 = 23.
    EXPECT_EQ(text.Width(), 190);
    EXPECT_EQ(text.Height(), 23);
    // The cell's background is keyed out, so only the ink shows through.
    EXPECT_EQ(text.colourKey, text.GetPixel(0, 0));
    bool inked = false;
    for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < 20; ++x) inked |= text.GetPixel(x, y) != text.colourKey;
    EXPECT_TRUE(inked);
    const OBitmap& caret = *edit->caretSurface;
    EXPECT_EQ(caret.Width(), 2);
    // The caret is 2 pixels wide and as tall as the font size of 14.
    EXPECT_EQ(caret.Height(), 14);
    // The caret starts right after the text, shifted by the left margin.
    EXPECT_EQ(caret.offsetX, Width("W") + 10);
    EXPECT_EQ(caret.offsetY, 20);
}

TEST_F(EditField, CaretBlinksEveryThreeHundredMilliseconds) {
    edit->SetFocus(true);
    Type("a");
    const auto caretShows = [&] {
        return edit->caretSurface->GetPixel(0, 0) != edit->caretSurface->colourKey;
    };
    EXPECT_TRUE(caretShows());
    for (int t = 0; t < 30; ++t) edit->Tick(10);  // 300 ms: still shown
    EXPECT_TRUE(caretShows());
    // A phase ends only once more than 300 ms have passed. At 310 ms the caret is hidden, painted
    // in the paper colour, and it shows again at 620 ms.
    edit->Tick(10);
    EXPECT_FALSE(caretShows());
    EXPECT_EQ(edit->caretSurface->GetPixel(0, 0), Paper);
    for (int t = 0; t < 30; ++t) edit->Tick(10);
    EXPECT_FALSE(caretShows());
    edit->Tick(10);
    EXPECT_TRUE(caretShows());
    // 1,13 is the bottom-right pixel of the 2 by 14 caret.
    EXPECT_EQ(edit->caretSurface->GetPixel(1, 13), Ink);
}

TEST_F(EditField, WhatTheFieldShowsOnScreen) {
    scene.backgroundColour = 0x808080;
    // Open and Redraw put the scene into the window, where Shown reads the displayed pixels.
    scene.Open(nullptr);
    edit->SetFocus(true);
    Type("Hi");
    scene.Redraw();
    // Somewhere in the text cell there is ink, and the cell background is see-through.
    bool inked = false;
    for (int y = 50; y < 70; ++y)
        for (int x = 50; x < 70; ++x) inked |= window.Shown(x, y) == Ink;
    EXPECT_TRUE(inked);
    // 150,85 lies inside the field's 50..250 by 50..90 area but away from the text.
    EXPECT_EQ(window.Shown(150, 85), 0xDDDDDD) << "the field's own frame shows where no text is";
    EXPECT_EQ(window.Shown(50 + Width("Hi"), 54), Ink) << "the caret after the text";
}

}  // namespace
}  // namespace rubello
