// The words of the rich-text markup.
#include "widgets/rich_text_markup.h"

namespace rubello {

namespace {

// Both definition prefixes are exactly 10 characters long.
constexpr size_t DefinitionPrefix = 10;  // "~add_jpeg_" and "~add_clip_"

struct WholeWord {
    std::string_view text;
    MarkupKind kind;
};

constexpr WholeWord StyleWords[] = {
    {"~bold", MarkupKind::Bold},
    {"~italic", MarkupKind::Italic},
    {"~underline", MarkupKind::Underline},
    {"~normal", MarkupKind::Normal},
    {"~shadow", MarkupKind::Shadow},
};

constexpr WholeWord AlignmentWords[] = {
    {"~left", MarkupKind::AlignLeft},
    {"~justify", MarkupKind::AlignJustify},
    {"~center", MarkupKind::AlignCenter},
    {"~right", MarkupKind::AlignRight},
    {"~inverse", MarkupKind::Inverse},
};

// The tag may sit anywhere in the word, not only at its start.
bool Contains(std::string_view word, std::string_view tag) { return word.find(tag) != std::string_view::npos; }

}  // namespace

MarkupKind ClassifyWord(std::string_view stem) {
    for (const WholeWord& w : StyleWords)
        if (stem == w.text) return w.kind;
    // This test comes before the alignment and definition tags, so a word holding both
    // "~font_size_" and "~add_jpeg_" counts as FontSize.
    if (Contains(stem, FontSizeTag)) return MarkupKind::FontSize;
    for (const WholeWord& w : AlignmentWords)
        if (stem == w.text) return w.kind;
    if (Contains(stem, "~add_jpeg_")) return MarkupKind::AddJpeg;
    if (Contains(stem, "~add_clip_")) return MarkupKind::AddClip;
    // The tab test precedes the picture tags, so a tab followed by "~pic_up_x" is a Tab.
    if (!stem.empty() && stem.front() == '\t') return MarkupKind::Tab;
    if (Contains(stem, "~pic_up_")) return MarkupKind::PictureUp;
    if (Contains(stem, "~pic_down_")) return MarkupKind::PictureDown;
    if (Contains(stem, "~pic_center_")) return MarkupKind::PictureCenter;
    return MarkupKind::Text;
}

int FontSizeOf(std::string_view word) {
    int size = 0;
    // Digits are read from character 11 onward, whatever the first 11 are, and stop at the first
    // non-digit. "~font_size_24pt" gives 24. "~font_size_999" reaches 999 at its third digit and
    // returns 400, so a long run of digits cannot overflow.
    for (size_t i = FontSizeTag.size(); i < word.size() && word[i] >= '0' && word[i] <= '9'; ++i) {
        size = size * 10 + (word[i] - '0');
        if (size >= MaxMarkupFontSize) return MaxMarkupFontSize;
    }
    return size;
}

std::string_view PlacedPictureName(std::string_view stem, MarkupKind kind) {
    // These are the lengths of "~pic_up_", "~pic_down_" and "~pic_center_", counted from the
    // stem's start. A stem no longer than its prefix gives an empty name.
    const size_t prefix = kind == MarkupKind::PictureUp ? 8 : kind == MarkupKind::PictureDown ? 10 : 12;
    return stem.size() > prefix ? stem.substr(prefix) : std::string_view{};
}

PictureDefinition DefinedPicture(std::string_view stem) {
    // "~add_jpeg_logo_pics/a_b.jpg" gives name "logo" and file "pics/a_b.jpg"; only the first
    // underscore splits.
    const std::string_view rest = stem.size() > DefinitionPrefix ? stem.substr(DefinitionPrefix) : std::string_view{};
    const size_t cut = rest.find('_');
    if (cut == std::string_view::npos) return {rest, {}};
    return {rest.substr(0, cut), rest.substr(cut + 1)};
}

std::string_view WordStem(std::string_view word) {
    // Only one trailing space is removed, so a word ending in two spaces keeps one.
    if (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    return word;
}

}  // namespace rubello
