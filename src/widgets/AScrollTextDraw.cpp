// The drawing pass of the rich text: lines, words, pictures and the drop shadow.
#include <algorithm>

#include "common/Rect.h"
#include "widgets/AScrollText.h"
#include "widgets/rich_text_markup.h"

namespace rubello {

// Draws the laid-out lines top to bottom, replaying the style words as it meets them.
class ScrollTextPainter {
public:
    // The painter keeps a reference to the page's canvas, which the AScrollText constructor always
    // creates.
    explicit ScrollTextPainter(AScrollText& page) : page(page), canvas(*page.canvas) {}

    void Run() {
        // Each run refills the page with the current background and copies the colour key to the
        // frame, so the frame stays see-through after the background changes.
        canvas.fillColour = page.style.backgroundColour;
        canvas.SetColourKey(page.style.backgroundColour);
        page.frames.front()->colourKey = canvas.colourKey;
        canvas.Fill();
        int y = 0;
        for (const AScrollString& line : page.lines) {
            DrawLine(line, y);
            // A line is drawn when it starts within the page: with 18-pixel lines and 2 pixels of
            // spacing, lines start at 0, 20, 40 and so on, and the loop stops once y passes the
            // page height.
            y += line.height + AScrollText::LineSpacing;
            if (y > page.height) break;
        }
    }

private:
    void DrawLine(const AScrollString& line, int y) {
        // The space width is taken in the style as markup on earlier lines has left it.
        const int space = page.SpaceWidth(page.style);
        int x = 0;
        int gap = space;
        switch (line.alignment) {
        case AlignRight:
        // A right-aligned line wider than the page starts at 0, while a centred one can start left
        // of the page; a 300-wide line on a 400-wide page starts at 50.
        case AlignRightNoWrap: x = std::max(0, page.width - line.width); break;
        case AlignCenter: x = (page.width - line.width) / 2; break;
        // Justified lines use the gap stored by layout instead of one space.
        case AlignJustify: gap = line.gap; break;
        default: break;
        }
        // The indent is added after alignment, for lines beside a picture that began on an earlier
        // line.
        x += line.indent;

        const std::string_view text = line.text;
        size_t start = 0;
        for (;;) {
            const size_t cut = text.find(' ', start);
            // Words are split on single spaces, so an empty word between two spaces still goes
            // through Text and widens the gap.
            Word(text.substr(start, cut == std::string_view::npos ? cut : cut - start), line, x, y, gap);
            if (cut == std::string_view::npos) break;
            start = cut + 1;
        }
    }

    void Word(std::string_view word, const AScrollString& line, int& x, int y, int gap) {
        FontStyle& style = page.style;
        FontStyle& shadow = page.shadowStyle;
        const MarkupKind kind = ClassifyWord(word);
        switch (kind) {
        // Style words change both styles and return without moving x.
        case MarkupKind::Bold: AddFlag(FontStyle::Bold); return;
        case MarkupKind::Italic: AddFlag(FontStyle::Italic); return;
        case MarkupKind::Underline: AddFlag(FontStyle::Underline); return;
        case MarkupKind::Normal: style.flags = shadow.flags = 0; return;
        // Each ~shadow word toggles the drop shadow.
        case MarkupKind::Shadow: page.shadowOn = !page.shadowOn; return;
        case MarkupKind::FontSize:
            // A size that FontSizeOf reads as 0 leaves the size unchanged.
            if (const int size = FontSizeOf(word)) style.size = shadow.size = size;
            return;
        // A tab moves x by five space widths in the current style and adds no gap.
        case MarkupKind::Tab: x += AScrollText::TabSpaces * page.SpaceWidth(style); return;
        case MarkupKind::PictureUp:
        case MarkupKind::PictureDown:
        case MarkupKind::PictureCenter:
            if (const OBitmap* picture = page.Picture(PlacedPictureName(word, kind))) {
                Picture(*picture, line, x, y, gap);
                return;
            }
            // A picture word naming no defined picture falls through and is drawn as text.
            break;
        default: break;
        }
        Text(word, line, x, y, gap);
    }

    void AddFlag(int flag) {
        page.style.flags |= flag;
        page.shadowStyle.flags |= flag;
    }

    void Picture(const OBitmap& picture, const AScrollString& line, int& x, int y, int gap) {
        const int ph = picture.Height();
        int dy = 0;
        // Pictures move only when they are the shorter part of the line: with a 30-pixel line and
        // a 20-pixel picture, down-alignment gives dy 10 and centre gives 5.
        if (line.picturesShorter && line.pictureAlign == 1) dy = line.height - ph;
        if (line.picturesShorter && line.pictureAlign == 2) dy = static_cast<int>((line.height - ph) * 0.5);
        canvas.Draw(&picture, x, y + dy);
        x += picture.Width() + gap;
    }

    void Text(std::string_view word, const AScrollString& line, int& x, int y, int gap) {
        int w = 0, h = 0;
        page.Measure(page.style, word, w, h);
        int dy = 0;
        // Otherwise the text is the shorter part and moves the same way: a 40-pixel line and
        // 16-pixel text give dy 24 down or 12 centred.
        if (!line.picturesShorter && line.pictureAlign == 1) dy = line.height - h;
        if (!line.picturesShorter && line.pictureAlign == 2) dy = static_cast<int>((line.height - h) * 0.5);
        if (page.shadowOn)
            ShadowedText(word, x, y + dy, w, h);
        else
            canvas.DrawText(word, x, y + dy);  // currentFont is the page style after Measure
        x += w + gap;
    }

    // The word in the shadow style one step down and right, then the word itself without
    // its background cell, so that the shadow shows between the strokes. Only the part of
    // the word's box that lies on the page is built, however long the word.
    void ShadowedText(std::string_view word, int x, int y, int w, int h) {
        currentFont = page.shadowStyle;
        canvas.DrawText(word, x + page.shadowOffsetX, y + page.shadowOffsetY);
        // The box reaches past the word by the shadow offset plus 2 pixels; a word at x 390 with w
        // 40 on a 400-wide page gives an overlay 10 pixels wide.
        const Rect box{x, y, x + page.shadowOffsetX + w + 2, y + page.shadowOffsetY + h + 2};
        const Rect shown = box.Intersection(Rect{0, 0, canvas.Width(), canvas.Height()});
        // When no part of the box lies on the page, only the shadow pass has run.
        if (shown.right <= shown.left || shown.bottom <= shown.top) return;
        OBitmap overlay(shown.right - shown.left, shown.bottom - shown.top);
        overlay.fillColour = page.style.backgroundColour;
        overlay.Fill();
        currentFont = page.style;
        overlay.DrawText(word, x - shown.left, y - shown.top);
        // Keying out the overlay's background copies only the strokes, so the shadow stays visible
        // around them.
        overlay.SetColourKey(page.style.backgroundColour);
        canvas.Draw(&overlay, shown.left, shown.top);
    }

    AScrollText& page;
    OBitmap& canvas;
};

void AScrollText::Draw() {
    // Markup words change style and shadowStyle while painting; restoring both lets every Draw
    // start from the same styles.
    const FontStyle savedStyle = style;
    const FontStyle savedShadowStyle = shadowStyle;
    ScrollTextPainter(*this).Run();
    style = savedStyle;
    shadowStyle = savedShadowStyle;
}

}  // namespace rubello
