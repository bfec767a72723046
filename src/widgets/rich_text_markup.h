// The words of the rich-text markup: what a word of the text means to the layout and drawing.
#pragma once

#include <string_view>

namespace rubello {

enum class MarkupKind {
    Text,           // an ordinary word (also any "~" word that means nothing)
    Bold,           // "~bold"
    Italic,         // "~italic"
    Underline,      // "~underline"
    Normal,         // "~normal": all font flags off
    Shadow,         // "~shadow": toggles the drop shadow
    FontSize,       // contains "~font_size_"
    AlignLeft,      // "~left"
    AlignJustify,   // "~justify"
    AlignCenter,    // "~center"
    AlignRight,     // "~right"
    Inverse,        // "~inverse": accepted and ignored
    AddJpeg,        // contains "~add_jpeg_": defines a picture from a JPEG file
    AddClip,        // contains "~add_clip_": defines a picture from a clip file's first frame
    Tab,            // begins with a tab
    PictureUp,      // contains "~pic_up_"
    PictureDown,    // contains "~pic_down_"
    PictureCenter,  // contains "~pic_center_"
};

// The tag of a font-size word; the layout keeps the word as the tag followed by what comes
// after the word's first 11 characters.
inline constexpr std::string_view FontSizeTag = "~font_size_";

// Largest font size a "~font_size_" word sets: larger numbers are taken as this size, so that
// no word of the text can ask for glyphs far larger than any page.
inline constexpr int MaxMarkupFontSize = 400;

// The meaning of a word given without its trailing space. Whole-word tags are matched
// exactly; the "contains" tags anywhere in the word, in the order of the list above.
MarkupKind ClassifyWord(std::string_view stem);

// The size named by a font-size word: the decimal digits that follow its first 11 characters,
// capped at MaxMarkupFontSize; 0 when there are none (the size is then left alone).
int FontSizeOf(std::string_view word);

// The picture name of a placement word: the stem without its prefix (8, 10 or 12 characters
// for up, down and centre).
std::string_view PlacedPictureName(std::string_view stem, MarkupKind kind);

// Name and file of a picture definition: after the first 10 characters, the name runs up to
// the first "_" and the file name is the rest. Without a "_" the whole rest is the name and
// the file name is empty.
struct PictureDefinition {
    std::string_view name;
    std::string_view file;
};
PictureDefinition DefinedPicture(std::string_view stem);

// The stem of a word: the word without its one trailing space.
std::string_view WordStem(std::string_view word);

}  // namespace rubello
