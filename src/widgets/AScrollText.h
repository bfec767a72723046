// A page of marked-up text laid out into lines and drawn once into the clip's only frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/OBitmap.h"
#include "graphics/OClip.h"
#include "graphics/drawing_styles.h"

namespace rubello {

enum TextAlign {
    AlignLeft = 0,
    AlignJustify = 1,
    AlignCenter = 2,
    AlignLeftNoWrap = 3,
    AlignRight = 4,
    AlignRightNoWrap = 5,
};

// One laid-out line: its words as taken from the text (style and picture words in their
// places, trailing spaces removed) and what drawing it needs.
struct AScrollString {
    std::string text;
    int width = 0;  // starting offset plus the widths of the counted words and pictures
    int height = 0;
    int alignment = AlignLeft;
    uint8_t lastLine = 0;  // 1 only for the last line of the text
    uint8_t firstInParagraph = 0;
    uint8_t inverse = 0;
    int pictureAlign = 0;  // 0 up, 1 down, 2 centre
    uint8_t picturesShorter = 0;
    int indent = 0;  // x where the line starts, beside a picture that began an earlier line
    int gap = 0;     // space after each word of a justified line
};

// Words beginning with "~" switch the font style ("~bold", "~italic", "~underline",
// "~normal", "~font_size_N"), the drop shadow ("~shadow"), the alignment ("~left",
// "~justify", "~center", "~right"), define pictures ("~add_jpeg_NAME_FILE",
// "~add_clip_NAME_FILE") or place them ("~pic_up_NAME", "~pic_down_NAME",
// "~pic_center_NAME"); a tab is five spaces wide. A word runs up to and including the next
// space, so the text after a paragraph's last space is not shown. The page's background
// colour is its colour key: a screen shows the text over its own picture.
class AScrollText : public OClip {
public:
    bool NextDueTellsAll() const override { return true; }
    static constexpr int TabSpaces = 5;
    static constexpr int PictureMargin = 5;
    static constexpr int LineSpacing = 2;
    static constexpr int MissingPictureSize = 10;
    static constexpr int MissingPictureColour = 0xFF0000;

    // Places the clip at (x, y) with a page of width × height in the style's background
    // colour (a default style when `style` is null); a non-empty text is laid out and drawn.
    AScrollText(const FontStyle* style, int x, int y, int width, int height, std::string_view text,
                int alignment = AlignLeft, bool shadow = false, int shadowColour = 0);
    ~AScrollText() override;

    // Cuts the text into `lines`, starting with `alignment`; picture definitions load their
    // files (relative names below the data root) the first time a name is defined.
    void Layout(std::string_view text, int alignment);
    // Clears the page and draws every line that starts within it.
    void Draw();

    std::unique_ptr<OBitmap> canvas;  // the page; the clip's frame shares its pixels
    FontStyle style;
    FontStyle shadowStyle;
    bool shadowOn = false;
    int shadowOffsetX = 1;
    int shadowOffsetY = 1;
    std::map<std::string, std::unique_ptr<OBitmap>, std::less<>> pictures;
    std::vector<AScrollString> lines;
    std::string sourceText;

private:
    friend class ScrollTextLayout;
    friend class ScrollTextPainter;

    // Measures with `currentFont` set from `font`; 0 × 0 when the page has no pixels.
    void Measure(const FontStyle& font, std::string_view text, int& w, int& h);
    int SpaceWidth(const FontStyle& font);
    // The named picture, or null when the text has not defined it.
    const OBitmap* Picture(std::string_view name) const;
    void DefinePicture(std::string_view stem, bool fromClip);
};

}  // namespace rubello
