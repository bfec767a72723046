// Text lines drawn into bitmaps: where the text stands across its strip, and fitted text.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/OBitmap.h"
#include "graphics/drawing_styles.h"
#include "widgets/text_line.h"

namespace rubello {
namespace {

// The paper colour. FittedText is expected to make it see-through.
constexpr int Paper = 0xFFF6EE;

FontStyle Font() {
    FontStyle font;
    font.textColour = 0x000052;
    font.backgroundColour = Paper;
    font.flags = FontStyle::Bold;
    font.size = 12;
    return font;
}

bool SamePixels(const OBitmap& a, const OBitmap& b) {
    // Bitmaps of different sizes never count as the same.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

int TextWidth(const char* text) {
    currentFont = Font();
    OBitmap probe(1, 1);
    int w = 0, h = 0;
    // Gives -1 when MeasureText reports failure.
    return probe.MeasureText(text, w, h) ? w : -1;
}

// With no offset given, a text that fits is expected at (200 - width) / 2. A text wider than the
// strip is expected to start at 0.
TEST(TextStrip, CentresTextThatFitsAndStartsALongerOneAtTheLeftEdge) {
    const int shortWidth = TextWidth("Deal 42");
    ASSERT_GT(shortWidth, 0);
    const auto centred = TextStrip("Deal 42", Font(), 200, 24);
    // The corner is left as paper.
    EXPECT_EQ(centred->GetPixel(0, 0), Paper);
    EXPECT_TRUE(SamePixels(*centred, *TextStrip("Deal 42", Font(), 200, 24, (200 - shortWidth) / 2)));
    EXPECT_FALSE(SamePixels(*centred, *TextStrip("Deal 42", Font(), 200, 24, 0)));

    const char* longText = "A line far too long for the narrow strip it is written on";
    ASSERT_GT(TextWidth(longText), 60);
    EXPECT_TRUE(SamePixels(*TextStrip(longText, Font(), 60, 24), *TextStrip(longText, Font(), 60, 24, 0)));
}

TEST(FittedText, IsJustTheTextsSizeWithItsPaperSeeThrough) {
    const auto fitted = FittedText("Expert", Font());
    ASSERT_NE(fitted, nullptr);
    // The width matches the measured text, with no padding.
    EXPECT_EQ(fitted->Width(), TextWidth("Expert"));
    EXPECT_EQ(fitted->colourKey, Paper);
}

}  // namespace
}  // namespace rubello
