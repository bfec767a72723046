// Text and rectangles drawn into surfaces with the current drawing styles.
#include <gtest/gtest.h>

#include <set>

#include "graphics/OBitmap.h"
#include "graphics/drawing_styles.h"

using namespace rubello;

namespace {

// Restores the process-wide styles after each test.
class TextTest : public ::testing::Test {
protected:
    // The font, pen and brush are process-wide. TearDown resets them again so no test leaks a
    // style into the next.
    void SetUp() override {
        currentFont = FontStyle{};
        currentPen = PenStyle{};
        currentBrush = BrushStyle{};
    }
    void TearDown() override { SetUp(); }
};

}  // namespace

// At size 9, both spellings of Arial must give the same 70-pixel width, so face lookup ignores
// case; Courier New gives 91. The height must fall between 13 and 16.
TEST_F(TextTest, FaceNamesResolveToMetricCompatibleFonts) {
    OBitmap b(200, 40);
    struct Case {
        const char* face;
        int width;
    } cases[] = {{"Arial", 70}, {"arial", 70}, {"Courier New", 91}};
    for (const Case& c : cases) {
        currentFont.faceName = c.face;
        currentFont.size = 9;
        int w = 0, h = 0;
        ASSERT_TRUE(b.MeasureText("Hello, World!", w, h)) << c.face;
        EXPECT_EQ(w, c.width) << c.face;
        EXPECT_GE(h, 13) << c.face;
        EXPECT_LE(h, 16) << c.face;
    }
    int w = -1, h = -1;
    OBitmap empty;
    EXPECT_FALSE(empty.MeasureText("x", w, h)) << "no pixels, no measuring";
}

// The size-20 width must be within a fifth of twice the default width.
TEST_F(TextTest, BoldIsWiderAndSizesArePointsAt96Dpi) {
    OBitmap b(10, 10);
    int regular = 0, bold = 0, large = 0, h = 0, largeH = 0;
    ASSERT_TRUE(b.MeasureText("Rubello wins", regular, h));
    currentFont.flags = FontStyle::Bold;
    ASSERT_TRUE(b.MeasureText("Rubello wins", bold, h));
    EXPECT_GT(bold, regular);
    currentFont.flags = 0;
    currentFont.size = 20;
    ASSERT_TRUE(b.MeasureText("Rubello wins", large, largeH));
    EXPECT_NEAR(large, regular * 2, regular / 5);
}

// Inside the measured cell, every pixel must be a blend of the red background and the blue text
// colour. That means green is 0 and red + blue = 0xFF. Pixels just left of, right of and below the
// cell must keep the green fill.
TEST_F(TextTest, DrawTextPaintsTheCellAndBlendsGlyphEdges) {
    OBitmap b(120, 30);
    b.fillColour = 0x00FF00;
    b.Fill();
    currentFont.textColour = 0x0000FF;
    currentFont.backgroundColour = 0xFF0000;
    currentFont.size = 12;
    int w = 0, h = 0;
    ASSERT_TRUE(b.MeasureText("Wave", w, h));
    b.DrawText("Wave", 5, 4);
    std::set<int> inside;
    for (int y = 4; y < 4 + h; ++y)
        for (int x = 5; x < 5 + w; ++x) inside.insert(b.GetPixel(x, y));
    EXPECT_TRUE(inside.count(0xFF0000)) << "background cell";
    EXPECT_TRUE(inside.count(0x0000FF)) << "glyph cores in the text colour";
    for (int c : inside) {
        // Every pixel lies between background and text colour: no green shows through.
        EXPECT_EQ(c & 0x00FF00, 0) << std::hex << c;
        EXPECT_EQ((c & 0xFF) + (c >> 16), 0xFF) << std::hex << c;
    }
    EXPECT_GT(inside.size(), 3u) << "anti-aliased edges";
    EXPECT_EQ(b.GetPixel(4, 4), 0x00FF00);
    EXPECT_EQ(b.GetPixel(5 + w, 4 + h / 2), 0x00FF00);
    EXPECT_EQ(b.GetPixel(5, 4 + h), 0x00FF00);

    // Underline: a full row of text colour under the baseline across the cell.
    currentFont.flags = FontStyle::Underline;
    OBitmap u(120, 30);
    u.DrawText("Wave", 0, 0);
    bool fullRow = false;
    for (int y = 0; y < h && !fullRow; ++y) {
        fullRow = true;
        for (int x = 0; x < w; ++x) fullRow = fullRow && u.GetPixel(x, y) == 0x0000FF;
    }
    EXPECT_TRUE(fullRow);
}

// Both surfaces share one 40×20 store. Text that overflows the left surface must not change the
// right surface's pixel.
TEST_F(TextTest, TextIsClippedToItsSurfaceInASharedStore) {
    auto store = std::make_shared<DibSection>(40, 20);
    OBitmap left(20, 20, store), right(20, 20, store);
    right.fillColour = 0x123456;
    right.Fill();
    left.DrawText("Overflowing text", 2, 2);
    EXPECT_EQ(right.GetPixel(0, 8), 0x123456);
}

TEST_F(TextTest, RectangleOutlineAndFill) {
    OBitmap b(10, 10, nullptr);
    b.fillColour = 0;
    b.Fill();
    currentPen.colour = 0xFF0000;
    currentBrush.colour = 0x00FF00;
    // The pen colour marks the corners and the top edge, the brush colour marks interior points,
    // and pixels outside stay at the 0 fill.
    b.DrawRectangle(2, 3, 5, 4);  // covers x 2..6, y 3..6
    EXPECT_EQ(b.GetPixel(2, 3), 0xFF0000);
    EXPECT_EQ(b.GetPixel(6, 6), 0xFF0000);
    EXPECT_EQ(b.GetPixel(4, 3), 0xFF0000);
    EXPECT_EQ(b.GetPixel(3, 4), 0x00FF00);
    EXPECT_EQ(b.GetPixel(5, 5), 0x00FF00);
    EXPECT_EQ(b.GetPixel(7, 4), 0);
    EXPECT_EQ(b.GetPixel(4, 7), 0);

    // With a null pen and a cross hatch, hatch lines use the brush colour and the gaps between
    // them become white.
    currentPen.style = PenStyle::Null;
    currentBrush.hatch = BrushStyle::Cross;
    OBitmap h(10, 10, nullptr);
    h.fillColour = 0;
    h.Fill();
    h.DrawRectangle(0, 0, 10, 10);
    EXPECT_EQ(h.GetPixel(0, 0), 0x00FF00);  // hatch line
    EXPECT_EQ(h.GetPixel(3, 3), 0xFFFFFF);  // between the lines
    EXPECT_EQ(h.GetPixel(9, 9), 0) << "without a pen the right and bottom edges stay";
}
