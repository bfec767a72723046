// Rich text: the markup words, line breaking, justification, pictures and the drawn page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "engine/scene_testkit.h"
#include "graphics/ClipWriter.h"
#include "graphics/jpeg_codec.h"
#include "temp_folder.h"
#include "widgets/AScrollText.h"
#include "widgets/rich_text_markup.h"

namespace rubello {
namespace {

using testkit::SolidSurface;

// The page's paper colour. InkedColumns treats any other colour as drawn.
constexpr int Background = 0xF9E1D6;
constexpr int Ink = 0x3131BA;
constexpr int ShadowInk = 0x000000;

// Bold, size 9. The style tests check that both passes hand back exactly this style.
FontStyle PageStyle() {
    FontStyle s;
    s.textColour = Ink;
    s.backgroundColour = Background;
    s.flags = FontStyle::Bold;
    s.size = 9;
    s.faceName = "arial";
    return s;
}

// Width of a text in a style, measured as the page measures it.
int WidthOf(std::string_view text, const FontStyle& style = PageStyle()) {
    OBitmap scratch(1, 1);
    // MeasureText takes no style, so the style reaches it only through the shared currentFont.
    currentFont = style;
    int w = 0, h = 0;
    scratch.MeasureText(text, w, h);
    return w;
}

int HeightOf(const FontStyle& style = PageStyle()) {
    OBitmap scratch(1, 1);
    currentFont = style;
    int w = 0, h = 0;
    scratch.MeasureText("W", w, h);
    return h;
}

// A laid-out page that is not drawn until the test asks.
std::unique_ptr<AScrollText> Page(int width, std::string_view text, int alignment = AlignLeft, int height = 200,
                                  bool shadow = false) {
    const FontStyle style = PageStyle();
    // Built with empty text and laid out by a second call. This is the same order the tests use
    // when they add pictures between the two steps.
    auto page = std::make_unique<AScrollText>(&style, 0, 0, width, height, "", alignment, shadow, ShadowInk);
    page->Layout(text, alignment);
    return page;
}

std::vector<std::string> Texts(const AScrollText& page) {
    std::vector<std::string> out;
    for (const AScrollString& line : page.lines) out.push_back(line.text);
    return out;
}

// The words a line is drawn as: its text split at spaces.
int PieceCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), ' ')) + 1; }

// Columns of the page that hold any pixel other than the background, in rows [top, bottom).
std::vector<int> InkedColumns(const OBitmap& page, int top, int bottom) {
    // The break stops at the first inked row of a column. Each column is therefore listed once, in
    // increasing order, so front() is the leftmost ink.
    std::vector<int> columns;
    for (int x = 0; x < page.Width(); ++x)
        for (int y = top; y < bottom; ++y)
            if (page.GetPixel(x, y) != Background) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// Searches the half-open rectangle [left, right) × [top, bottom).
bool HasColourIn(const OBitmap& page, int colour, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (page.GetPixel(x, y) == colour) return true;
    return false;
}

// Style words are expected to match only when whole and lower-case, so "~Bold" and "~bold!" are
// plain text. The size, picture-definition and placement tags are expected to be found anywhere in
// a word. When both appear, the size tag wins over a later placement tag. A tab counts only when
// it is the whole word.
TEST(RichTextMarkup, ClassifiesWordsWholeOrByWhatTheyContain) {
    const struct {
        const char* stem;
        MarkupKind kind;
    } cases[] = {
        {"~bold", MarkupKind::Bold},
        {"~Bold", MarkupKind::Text},
        {"~bold!", MarkupKind::Text},
        {"~italic", MarkupKind::Italic},
        {"~underline", MarkupKind::Underline},
        {"~normal", MarkupKind::Normal},
        {"~shadow", MarkupKind::Shadow},
        {"x~font_size_3", MarkupKind::FontSize},
        {"~font_size_9~pic_up_a", MarkupKind::FontSize},
        {"~left", MarkupKind::AlignLeft},
        {"~justify", MarkupKind::AlignJustify},
        {"~center", MarkupKind::AlignCenter},
        {"~right", MarkupKind::AlignRight},
        {"~inverse", MarkupKind::Inverse},
        {"a~add_jpeg_x_y.jpg", MarkupKind::AddJpeg},
        {"~add_clip_x", MarkupKind::AddClip},
        {"\t", MarkupKind::Tab},
        {"a\t", MarkupKind::Text},
        {"~pic_up_a", MarkupKind::PictureUp},
        {"~pic_down_a", MarkupKind::PictureDown},
        {"~pic_center_a", MarkupKind::PictureCenter},
        {"~", MarkupKind::Text},
        {"", MarkupKind::Text},
    };
    for (const auto& c : cases) EXPECT_EQ(ClassifyWord(c.stem), c.kind) << c.stem;
}

// The expected sizes are read from the digits right after a leading "~font_size_" and stop at the
// first non-digit, so "14pt" gives 14. No digits, or the tag not at the word's start, gives 0. An
// overlong number is capped at MaxMarkupFontSize.
TEST(RichTextMarkup, ReadsSizesAndPictureNames) {
    const struct {
        const char* word;
        int size;
    } sizes[] = {
        {"~font_size_12 ", 12}, {"~font_size_0 ", 0},  {"~font_size_ ", 0},        {"~font_size_x5", 0},
        {"~font_size_14pt", 14}, {"ab~font_size_7", 0}, {"~font_size_399", 399},
        {"~font_size_99999999999999999999999", MaxMarkupFontSize},
    };
    for (const auto& c : sizes) EXPECT_EQ(FontSizeOf(c.word), c.size) << c.word;

    // The name ends at the first underscore after the prefix, so later underscores stay in the
    // file path. A clip with no path has an empty file.
    EXPECT_EQ(DefinedPicture("~add_jpeg_logo_pics/a_b.jpg").name, "logo");
    EXPECT_EQ(DefinedPicture("~add_jpeg_logo_pics/a_b.jpg").file, "pics/a_b.jpg");
    EXPECT_EQ(DefinedPicture("~add_clip_logo").name, "logo");
    EXPECT_EQ(DefinedPicture("~add_clip_logo").file, "");
    EXPECT_EQ(DefinedPicture("~add_clip_").name, "");
    EXPECT_EQ(PlacedPictureName("~pic_up_logo", MarkupKind::PictureUp), "logo");
    EXPECT_EQ(PlacedPictureName("~pic_down_logo", MarkupKind::PictureDown), "logo");
    EXPECT_EQ(PlacedPictureName("~pic_center_logo", MarkupKind::PictureCenter), "logo");
    EXPECT_EQ(PlacedPictureName("~pic_center_", MarkupKind::PictureCenter), "");
}

// Each word runs up to its space, and the text after a paragraph's last space is dropped: "a b"
// keeps only "a". "~left" and "~inverse" leave the line, but "~bold" stays in it. The last
// paragraph still keeps "e" (see the appended space described further down).
TEST(RichTextLayout, WordsRunUpToTheirSpaceAndAParagraphsLastFragmentIsDropped) {
    auto page = Page(400, "a b\nc  d \n~bold ~left ~inverse e");
    EXPECT_EQ(Texts(*page), (std::vector<std::string>{"a", "c  d", "~bold e"}));
    const int s = WidthOf(" ");
    EXPECT_EQ(page->lines[0].width, WidthOf("a ") + 0) << "the empty word of the dropped fragment is 0 wide";
    // The doubled space in "c  d" is an empty word, measured as one space s.
    EXPECT_EQ(page->lines[1].width, WidthOf("c ") + s + WidthOf("d "));
    // Only the first line of a paragraph carries firstInParagraph. Only the text's final line
    // carries lastLine.
    EXPECT_EQ(page->lines[0].firstInParagraph, 1);
    EXPECT_EQ(page->lines[2].lastLine, 1);
    EXPECT_EQ(page->lines[1].lastLine, 0);
    EXPECT_EQ(page->sourceText, "a b\nc  d \n~bold ~left ~inverse e");
    EXPECT_EQ(page->style.flags, FontStyle::Bold) << "the pass gives the style back";
}

TEST(RichTextLayout, JustifiedLinesShareTheirFreeWidthAndOnlyTheTextsLastLineIsPlain) {
    const std::string para = "one two three four five six seven eight nine ten eleven twelve ";
    // The single "~justify" at the start is expected to hold for the second paragraph too.
    auto page = Page(150, "~justify " + para + "\n" + para);
    const int s = WidthOf(" ");
    ASSERT_GT(page->lines.size(), 4u);
    for (size_t i = 0; i < page->lines.size(); ++i) {
        const AScrollString& line = page->lines[i];
        EXPECT_EQ(line.alignment, AlignJustify);
        EXPECT_LE(line.width, 150) << i;
        if (i + 1 == page->lines.size()) {
            EXPECT_EQ(line.gap, s);
            EXPECT_EQ(line.lastLine, 1);
        } else {
            // Each line's free width is split over its pieces with integer division. For example,
            // width 120 with three pieces gives (150 - 120) / 3 + s = 10 + s.
            EXPECT_EQ(line.gap, (150 - line.width) / PieceCount(line.text) + s) << i << " " << line.text;
        }
    }
    // The last line of the first paragraph is stretched too.
    size_t second = 1;
    while (!page->lines[second].firstInParagraph) ++second;
    const AScrollString& end = page->lines[second - 1];
    EXPECT_EQ(end.gap, (150 - end.width) / PieceCount(end.text) + s);

    // A lone word keeps the left edge and takes the whole free width as its gap.
    auto lone = Page(300, "~justify word \nnext ");
    EXPECT_EQ(lone->lines[0].text, "word");
    // One piece, so the whole free width goes to its gap: 300 - width("word ") + s.
    EXPECT_EQ(lone->lines[0].gap, 300 - WidthOf("word ") + s);
    lone->Draw();
    const std::vector<int> inked = InkedColumns(*lone->canvas, 0, lone->lines[0].height);
    ASSERT_FALSE(inked.empty());
    // The word's ink starts at the left edge, not spread toward the right.
    EXPECT_LE(inked.front(), 1);
    EXPECT_LT(inked.back(), WidthOf("word"));
}

TEST(RichTextLayout, ATabIndentsByFiveSpacesInBothPasses) {
    auto page = Page(400, "\tHello \nHello ");
    const int s = WidthOf(" ");
    // The tab stays in the line text, followed by its own space.
    EXPECT_EQ(page->lines[0].text, "\t Hello");
    EXPECT_EQ(page->lines[0].width, 5 * s + WidthOf("Hello "));
    page->Draw();
    const int h = page->lines[0].height;
    const std::vector<int> indented = InkedColumns(*page->canvas, 0, h);
    // The second line starts one line height plus LineSpacing further down.
    const std::vector<int> plain = InkedColumns(*page->canvas, h + AScrollText::LineSpacing, 2 * h);
    ASSERT_FALSE(indented.empty());
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(indented.front() - plain.front(), 5 * s) << "no gap follows the tab";
}

TEST(RichTextLayout, StyleWordsStayInTheLineUncountedAndChangeMeasurements) {
    FontStyle big = PageStyle();
    big.size = 20;
    // "~font_size_0" and "~font_size_" are expected to leave the size at 9. "~font_size_20" raises
    // it, and "~normal" drops the flags but keeps size 20. The style words themselves add no
    // width.
    auto page = Page(400, "a ~font_size_0 b ~font_size_ c ~font_size_20 d ~normal e \nf ");
    EXPECT_EQ(page->lines[0].text, "a ~font_size_0 b ~font_size_ c ~font_size_20 d ~normal e");
    FontStyle plainBig = big;
    plainBig.flags = 0;
    EXPECT_EQ(page->lines[0].width,
              WidthOf("a ") + WidthOf("b ") + WidthOf("c ") + WidthOf("d ", big) + WidthOf("e ", plainBig));
    // The line is as tall as its 20-point text.
    EXPECT_EQ(page->lines[0].height, HeightOf(big));
    EXPECT_EQ(page->lines[1].height, HeightOf(plainBig)) << "style words hold across paragraphs";
    // Both styles come back to size 9 after the layout pass.
    EXPECT_EQ(page->style.size, 9);
    EXPECT_EQ(page->shadowStyle.size, 9);

    // A tag inside a word: the word's first 11 characters give way to the tag.
    auto inside = Page(400, "x~font_size_12 y ");
    // "x~font_size_12" is 14 characters. Its first 11, "x~font_size", are replaced by the
    // 11-character tag "~font_size_". What is left after the tag reads "_12", which has no leading
    // digit.
    EXPECT_EQ(inside->lines[0].text, "~font_size__12 y");
    // The extra space is the empty word after the space appended to the last paragraph.
    EXPECT_EQ(inside->lines[0].width, WidthOf("y ") + WidthOf(" ")) << "no digits follow: the size stays";
}

TEST(RichTextLayout, LongWordsAndWidePicturesAlwaysEndUpOnALine) {
    // A word wider than the page after other words gets a line of its own.
    auto page = Page(60, "ab Incomprehensibilities cd ");
    // At width 60, "Incomprehensibilities" goes onto a new line of its own, and "cd" follows on
    // the next line.
    EXPECT_EQ(Texts(*page), (std::vector<std::string>{"ab", "Incomprehensibilities", "cd"}));
    EXPECT_EQ(page->lines[1].width, WidthOf("Incomprehensibilities ")) << "measured with its space";
    EXPECT_EQ(page->lines[1].height, page->lines[0].height);
    EXPECT_EQ(page->lines[1].gap, page->lines[0].gap);
    EXPECT_EQ(page->lines[1].firstInParagraph, 1) << "copied from the line before it";
    EXPECT_EQ(page->lines[2].firstInParagraph, 0);

    // First on its line, the same word needs no empty line before it.
    auto first = Page(60, "Incomprehensibilities ab ");
    EXPECT_EQ(Texts(*first), (std::vector<std::string>{"Incomprehensibilities", "ab"}));

    // Beside a picture that began the paragraph the room is too small for any word: each
    // word still takes a line of its own beside the picture.
    auto beside = Page(400, "");
    // 380 px plus the 5 px margin leaves only 15 px of the 400-pixel page beside the picture.
    beside->pictures.emplace("wide", SolidSurface(380, 30, 0x00FF00));
    beside->Layout("~pic_up_wide alpha beta gamma ", AlignLeft);
    EXPECT_EQ(Texts(*beside), (std::vector<std::string>{"~pic_up_wide", "alpha", "beta", "gamma", ""}));
    EXPECT_EQ(beside->lines[0].indent, 0);
    // Every line beside the picture is indented by 380 + 5 = 385.
    for (size_t i = 1; i < beside->lines.size(); ++i) EXPECT_EQ(beside->lines[i].indent, 385);

    // A picture nearly as wide as the page after a picture that began the paragraph.
    auto pictures = Page(400, "");
    pictures->pictures.emplace("small", SolidSurface(50, 20, 0x0000FF));
    pictures->pictures.emplace("wide", SolidSurface(380, 20, 0x00FF00));
    pictures->Layout("~pic_up_small ~pic_up_wide end ", AlignLeft);
    EXPECT_EQ(Texts(*pictures), (std::vector<std::string>{"~pic_up_small", "~pic_up_wide", "end"}));
    // 50 + 5 for the first picture plus the 380-pixel picture: 435, wider than the 400-pixel page.
    EXPECT_EQ(pictures->lines[1].width, 55 + 380);

    // A page too narrow for anything still ends.
    auto narrow = Page(0, "a b ");
    // A width of 0 still gives four lines and ends.
    EXPECT_EQ(Texts(*narrow), (std::vector<std::string>{"a", "b", "", ""}));
}

TEST(RichTextLayout, PicturesArePlacedByNameWhenTheLayoutReachesThem) {
    // "logo" is placed before it is defined, then defined from a missing clip file, placed again,
    // and defined a second time from a JPEG.
    auto page = Page(400, "~pic_up_logo ~add_clip_logo_no/such.clp ~pic_down_logo ~add_jpeg_logo_other.jpg x ");
    ASSERT_EQ(page->pictures.count("logo"), 1u);
    const OBitmap& red = *page->pictures.at("logo");
    EXPECT_EQ(red.Width(), AScrollText::MissingPictureSize);
    EXPECT_EQ(red.GetPixel(5, 5), AScrollText::MissingPictureColour);
    // The placement before any definition becomes the text " NO_SUCH_PICTURE ". The placement
    // after it stays as its tag.
    EXPECT_EQ(page->lines[0].text, " NO_SUCH_PICTURE ~pic_down_logo x");
    EXPECT_EQ(page->lines[0].width, WidthOf(" NO_SUCH_PICTURE ") + 10 + WidthOf("x ") + WidthOf(" "));
    EXPECT_EQ(page->lines[0].pictureAlign, 1);
}

// The folder of the picture files these tests write.
const testing::TempFolder& Scratch() {
    static const testing::TempFolder folder("rubello-rich-text");
    return folder;
}

// Writes a clip file of one 6 × 4 frame, or of two sequences of it (children only).
std::string WriteClip(const std::string& name, bool sequences) {
    ClipWriter writer;
    std::vector<uint8_t> pixels(6 * 4 * 3, 0x40);
    writer.AddImage(0, 6, 4, pixels.data(), 18);
    if (sequences)
        for (int i = 0; i < 2; ++i) writer.AddSequence({{0, 0, 0, -1, 0, 0, 0}});
    const std::string path = Scratch().File(name);
    std::string error;
    EXPECT_TRUE(writer.Write(path, error)) << error;
    return path;
}

TEST(RichTextLayout, PictureFilesLoadOnceAndBadOnesShowTheRedSquare) {
    const std::string frames = WriteClip("rich_frames.clp", false);
    const std::string children = WriteClip("rich_children.clp", true);
    std::vector<uint8_t> jpeg;
    std::vector<uint8_t> pixels(8 * 3 * 3, 0x80);
    ASSERT_TRUE(EncodeJpeg(pixels.data(), 8, 3, 24, 90, jpeg));
    const std::string jpegPath = Scratch().File("rich.jpg");
    ASSERT_TRUE(WriteFileAtomically(jpegPath, jpeg.data(), jpeg.size()));

    // "a" is defined from two different files, "b" from a sequence-only clip, "d" as a JPEG from a
    // clip file, and "e" with no file at all.
    auto page = Page(400, "~add_clip_a_" + frames + " ~add_clip_a_" + children + " ~add_clip_b_" + children +
                              " ~add_jpeg_c_" + jpegPath + " ~add_jpeg_d_" + frames + " ~add_clip_e ");
    const struct {
        const char* name;
        int width, height;
    } expected[] = {{"a", 6, 4}, {"b", 10, 10}, {"c", 8, 3}, {"d", 10, 10}, {"e", 10, 10}};
    // Five names, not six: the second definition of "a" is expected to add no entry.
    ASSERT_EQ(page->pictures.size(), std::size(expected));
    for (const auto& e : expected) {
        const OBitmap& p = *page->pictures.at(e.name);
        EXPECT_EQ(p.Width(), e.width) << e.name;
        EXPECT_EQ(p.Height(), e.height) << e.name;
        EXPECT_TRUE(p.HasPixels()) << e.name;
    }
    // "a" keeps its first file's 6 × 4 picture. Its 0x40 bytes read back as 0x404040.
    EXPECT_EQ(page->pictures.at("a")->GetPixel(0, 0), 0x404040);
    EXPECT_EQ(page->pictures.at("b")->GetPixel(0, 0), AScrollText::MissingPictureColour);
    EXPECT_EQ(page->lines[0].text, "") << "definitions leave nothing in the line";
}

TEST(RichTextDraw, TextAndPicturesSitAgainstEachOtherInTheLineHeight) {
    auto page = Page(400, "");
    page->pictures.emplace("tall", SolidSurface(12, 40, 0x00FF00));
    page->pictures.emplace("small", SolidSurface(8, 4, 0x0000FF));
    // Line one is a word then a 12 × 40 picture. Line two is a word then an 8 × 4 picture. Line
    // three starts with the 8 × 4 picture.
    page->Layout("word ~pic_down_tall \nword ~pic_center_small \n~pic_down_small word ", AlignLeft);
    page->Draw();
    const OBitmap& c = *page->canvas;
    const int h = HeightOf();
    // The column where the picture after "word" is expected to start.
    const int x = WidthOf("word") + WidthOf(" ");

    // Taller picture: the text sits at the bottom of the 40-pixel line, the picture at the top.
    const AScrollString& first = page->lines[0];
    EXPECT_EQ(first.height, 40);
    EXPECT_FALSE(first.picturesShorter);
    EXPECT_EQ(c.GetPixel(x, 0), 0x00FF00);
    EXPECT_FALSE(HasColourIn(c, Ink, 0, 0, x, 40 - h)) << "no ink above the text";
    EXPECT_TRUE(HasColourIn(c, Ink, 0, 40 - h, x, 40));

    // Shorter picture: centred in the line height; the text at the top.
    const int y1 = 40 + AScrollText::LineSpacing;
    const AScrollString& second = page->lines[1];
    EXPECT_TRUE(second.picturesShorter);
    EXPECT_EQ(second.height, h);
    // The 4-pixel picture is centred in the text height h, truncated. For example, h = 15 gives
    // (15 - 4) × 0.5 = 5.5, so row 5.
    const int dy = static_cast<int>((h - 4) * 0.5);
    EXPECT_EQ(c.GetPixel(x, y1 + dy), 0x0000FF);
    // The row just above is not the picture, so the centring is exact.
    EXPECT_NE(c.GetPixel(x, y1 + dy - 1), 0x0000FF);

    // A picture that begins a line does not count in its height and indents nothing here.
    const int y2 = y1 + h + AScrollText::LineSpacing;
    const AScrollString& third = page->lines[2];
    EXPECT_EQ(third.height, h);
    EXPECT_EQ(third.indent, 0);
    // The leading picture adds its width and PictureMargin to the line's width. It adds nothing to
    // the line's height.
    EXPECT_EQ(third.width, AScrollText::PictureMargin + 8 + WidthOf("word ") + WidthOf(" "));
    EXPECT_EQ(c.GetPixel(0, y2), 0x0000FF);
}

TEST(RichTextDraw, AlignmentsPlaceTheLine) {
    // The text's last paragraph ends on the appended space: a lone-space word.
    const int w = WidthOf("word ") + WidthOf(" ");
    const struct {
        int alignment;
        int left;  // x where "word" starts
    } cases[] = {{AlignLeft, 0}, {AlignCenter, (200 - w) / 2}, {AlignRight, 200 - w}, {AlignRightNoWrap, 200 - w}};
    for (const auto& c : cases) {
        auto page = Page(200, "word ", c.alignment);
        page->Draw();
        const std::vector<int> inked = InkedColumns(*page->canvas, 0, page->lines[0].height);
        ASSERT_FALSE(inked.empty());
        // A tolerance of one pixel is allowed for where the first glyph's ink begins.
        EXPECT_NEAR(inked.front(), c.left, 1) << c.alignment;
    }
    // Without wrapping, words run past the page edge on one line.
    auto page = Page(50, "one two three four ", AlignLeftNoWrap);
    EXPECT_EQ(page->lines.size(), 1u);
}

TEST(RichTextDraw, TheShadowFollowsTheToggleLeftByTheLayout) {
    auto page = Page(300, "shade ~shadow plain ");
    // Layout meets "~shadow" once and leaves shadowOn set.
    EXPECT_TRUE(page->shadowOn) << "the layout toggled it once";
    page->Draw();
    const OBitmap& c = *page->canvas;
    const int h = page->lines[0].height;
    const int split = WidthOf("shade ");
    // Draw starts from the state that layout left. The words before "~shadow" are shadowed, and
    // the tag turns shadowing back off for the rest. The 2-pixel trims allow for where the shadow
    // falls.
    EXPECT_TRUE(HasColourIn(c, ShadowInk, 0, 0, split - 2, h + 2)) << "words before the toggle are shadowed";
    EXPECT_FALSE(HasColourIn(c, ShadowInk, split, 0, 300, h + 2));
    EXPECT_TRUE(HasColourIn(c, Ink, split, 0, 300, h));
    EXPECT_FALSE(page->shadowOn) << "the drawing toggled it back";
    EXPECT_EQ(c.GetPixel(299, 199), Background);
    // The background is the frame's colour key, so the paper around the text is see-through.
    EXPECT_EQ(page->frames[0]->colourKey, Background) << "the page is transparent around its text";

    // Both passes give both styles back, so that drawing again starts from the same styles.
    auto styled = Page(300, "~shadow ~bold ~italic ~font_size_20 big ");
    styled->Draw();
    for (const FontStyle* s : {&styled->style, &styled->shadowStyle}) {
        EXPECT_EQ(s->flags, FontStyle::Bold);
        EXPECT_EQ(s->size, 9);
    }
    // The shadow style keeps its own ink colour after both passes.
    EXPECT_EQ(styled->shadowStyle.textColour, ShadowInk);
}

TEST(RichTextDraw, LinesBelowThePageAreLaidOutButNotDrawn) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line \n";
    auto page = Page(100, text, AlignLeft, 50);
    // Forty paragraph lines plus the line of the space appended to the last paragraph make 41.
    EXPECT_EQ(page->lines.size(), 41u);
    page->Draw();
    // The canvas keeps the page height of 50, although the lines would need far more.
    EXPECT_EQ(page->canvas->Height(), 50);
}

// Bad markup must neither hang nor crash the layout or the drawing.
TEST(RichTextMarkup, BadInputEndsAndDraws) {
    const std::string huge(3000, 'W');
    const char* texts[] = {
        "~",
        "~pic_up_ ~pic_down_ ~pic_center_ ~add_jpeg_ ~add_clip_ ~add_jpeg__ ~pic_up_ ",
        "~font_size_99999999999999999999999 W ~font_size_1 w ",
        "~shadow ~font_size_400 WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW ",
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t ",
        "\n\n\n\n \n ",
        "~center ~right ~justify ~left ~bold~italic ~normal",
        "~add_clip_x_/dev/zero ~add_jpeg_y_/ ~add_jpeg_z_. ~pic_up_x ~pic_up_y ~pic_up_z ",
    };
    for (const char* text : texts) {
        // Every text is laid out and drawn in each of the six alignment values, with shadow on.
        for (int alignment : {0, 1, 2, 3, 4, 5}) {
            auto page = Page(120, text, alignment, 100, true);
            page->Draw();
            EXPECT_FALSE(page->lines.empty()) << text;
        }
    }
    auto page = Page(120, "~shadow " + huge + " ", AlignCenter, 100);
    page->Draw();
    // The style word adds no width, so the 3000-character word is measured on the same line.
    EXPECT_TRUE(page->lines[0].text == "~shadow " + huge) << "the style word and the long word share a line";
}

}  // namespace
}  // namespace rubello
