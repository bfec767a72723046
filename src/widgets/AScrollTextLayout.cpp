// The layout pass of the rich text: paragraphs, words, markup and line breaking.
#include <algorithm>
#include <string>

#include "widgets/AScrollText.h"
#include "widgets/rich_text_markup.h"

namespace rubello {

namespace {

constexpr std::string_view MissingPictureText = " NO_SUCH_PICTURE ";

// The text with " \n" appended (so that its last paragraph ends on a space and a line
// break) and a space after every tab, so that each tab is a word of its own.
std::string Preprocess(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        out += c;
        if (c == '\t') out += ' ';
    }
    out += " \n";
    return out;
}

int PictureAlignOf(MarkupKind kind) {
    return kind == MarkupKind::PictureUp ? 0 : kind == MarkupKind::PictureDown ? 1 : 2;
}

}  // namespace

// One run of the layout over a text. The state of the paragraph and of the line being built
// lives here; every closed line is appended to the page's `lines`.
class ScrollTextLayout {
public:
    ScrollTextLayout(AScrollText& page, int alignment) : page(page), alignment(alignment) {}

    void Run(std::string_view text) {
        const std::string all = Preprocess(text);
        size_t start = 0;
        while (start < all.size()) {
            const size_t lineBreak = all.find('\n', start);
            const size_t end = lineBreak == std::string::npos ? all.size() : lineBreak + 1;
            Paragraph(std::string_view(all).substr(start, end - start));
            start = end;
        }
        if (!page.lines.empty()) {
            page.lines.back().lastLine = 1;
            page.lines.back().gap = page.SpaceWidth(page.style);
        }
    }

private:
    bool Wraps() const { return alignment != AlignLeftNoWrap && alignment != AlignRightNoWrap; }
    int PageWidth() const { return page.width; }

    int HeightOfW() {
        int w = 0, h = 0;
        page.Measure(page.style, "W", w, h);
        return h;
    }

    void Paragraph(std::string_view text) {
        paragraph = text;
        lineHeight = 0;
        pictureAlign = 0;
        picturesShorter = false;
        startOffset = 0;
        firstInParagraph = true;
        while (!paragraph.empty()) Line();
    }

    // The next word: up to and including the next space. Without a space the rest of the
    // paragraph is dropped and the word is empty.
    std::string TakeWord() {
        const size_t space = paragraph.find(' ');
        if (space == std::string_view::npos) {
            paragraph = {};
            return {};
        }
        std::string word(paragraph.substr(0, space + 1));
        paragraph.remove_prefix(space + 1);
        return word;
    }

    // Builds one line. A line that holds no word or picture yet always takes the next one,
    // however wide: otherwise a word or picture wider than the room beside a picture would
    // be put back on every new line and the text would never end.
    void Line() {
        text.clear();
        count = 0;
        lineWidth = startOffset;
        begunByPicture = false;
        holdsItem = false;
        for (;;) {
            if (paragraph.empty() || (holdsItem && Wraps() && PageWidth() <= lineWidth)) {
                Close();
                return;
            }
            const std::string_view before = paragraph;
            std::string word = TakeWord();
            const MarkupKind kind = ClassifyWord(WordStem(word));
            const OBitmap* picture = nullptr;
            bool counted = false;
            switch (kind) {
            case MarkupKind::Bold: page.style.flags |= FontStyle::Bold; break;
            case MarkupKind::Italic: page.style.flags |= FontStyle::Italic; break;
            case MarkupKind::Underline: page.style.flags |= FontStyle::Underline; break;
            case MarkupKind::Normal: page.style.flags = 0; break;
            case MarkupKind::Shadow: page.shadowOn = !page.shadowOn; break;
            case MarkupKind::FontSize:
                if (const int size = FontSizeOf(word)) page.style.size = page.shadowStyle.size = size;
                word = std::string(FontSizeTag) + word.substr(FontSizeTag.size());
                break;
            case MarkupKind::AlignLeft: alignment = AlignLeft; word.clear(); break;
            case MarkupKind::AlignJustify: alignment = AlignJustify; word.clear(); break;
            case MarkupKind::AlignCenter: alignment = AlignCenter; word.clear(); break;
            case MarkupKind::AlignRight: alignment = AlignRight; word.clear(); break;
            case MarkupKind::Inverse: word.clear(); break;
            case MarkupKind::AddJpeg:
            case MarkupKind::AddClip:
                page.DefinePicture(WordStem(word), kind == MarkupKind::AddClip);
                word.clear();
                break;
            case MarkupKind::PictureUp:
            case MarkupKind::PictureDown:
            case MarkupKind::PictureCenter:
                picture = page.Picture(PlacedPictureName(WordStem(word), kind));
                if (!picture) {
                    word = MissingPictureText;
                    counted = true;
                }
                break;
            case MarkupKind::Tab:
            case MarkupKind::Text: counted = true; break;
            }

            int w = 0, h = 0;
            page.Measure(page.style, word, w, h);
            if (kind == MarkupKind::Tab) w = AScrollText::TabSpaces * page.SpaceWidth(page.style);
            if (picture) {
                const int pw = picture->Width(), ph = picture->Height();
                if (holdsItem && PageWidth() < lineWidth + pw && PageWidth() >= pw) {
                    paragraph = before;
                    Close();
                    return;
                }
                h = ph;
                if (ph < lineHeight) picturesShorter = true;
                if (lineWidth == 0) {
                    lineWidth = AScrollText::PictureMargin;
                    startOffset = pw + AScrollText::PictureMargin;
                    begunByPicture = true;
                    h = lineHeight;
                }
                lineWidth += pw;
                pictureAlign = PictureAlignOf(kind);
                holdsItem = true;
            }
            lineHeight = std::max(lineHeight, h);
            if (counted) {
                ++count;
                if (holdsItem && Wraps() && PageWidth() < lineWidth + w) {
                    if (w <= PageWidth()) {
                        paragraph = before;
                        Close();
                    } else {
                        WideWord(word, w);
                    }
                    return;
                }
                lineWidth += w;
                holdsItem = true;
            }
            text += word;
        }
    }

    // A word wider than the page after other words: the line so far is closed and the word
    // gets a line of its own, measured and placed like the line before it.
    void WideWord(std::string word, int w) {
        if (!text.empty() && text.back() == ' ') text.pop_back();
        if (!word.empty() && word.back() == ' ') word.pop_back();
        Close();
        AScrollString alone = page.lines.back();
        alone.text = std::move(word);
        alone.width = w;
        page.lines.push_back(std::move(alone));
    }

    void Close() {
        while (!text.empty() && text.back() == ' ') {
            text.pop_back();
            --count;
        }
        if (lineHeight == 0) lineHeight = HeightOfW();
        AScrollString line;
        line.text = std::move(text);
        line.width = lineWidth;
        line.height = lineHeight;
        line.alignment = alignment;
        line.firstInParagraph = firstInParagraph;
        line.pictureAlign = pictureAlign;
        line.picturesShorter = picturesShorter;
        line.indent = begunByPicture ? 0 : startOffset;
        line.gap = (PageWidth() - lineWidth) / std::max(count, 1) + page.SpaceWidth(page.style);
        page.lines.push_back(std::move(line));
        text.clear();
        firstInParagraph = false;
        lineHeight = HeightOfW();
    }

    AScrollText& page;
    int alignment;
    std::string_view paragraph;  // what is left of the current paragraph
    // Paragraph state.
    int lineHeight = 0;
    int pictureAlign = 0;
    bool picturesShorter = false;
    int startOffset = 0;
    bool firstInParagraph = true;
    // Line state.
    std::string text;
    int count = 0;  // counted words, less the spaces removed from the end
    int lineWidth = 0;  // the width of the line so far
    bool begunByPicture = false;
    bool holdsItem = false;  // a counted word or a picture is on the line
};

void AScrollText::Layout(std::string_view text, int alignment) {
    lines.clear();
    sourceText = text;
    const FontStyle savedStyle = style;
    const FontStyle savedShadowStyle = shadowStyle;
    ScrollTextLayout(*this, alignment).Run(sourceText);
    style = savedStyle;
    shadowStyle = savedShadowStyle;
}

}  // namespace rubello
