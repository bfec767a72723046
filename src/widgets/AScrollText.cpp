// The rich-text page: construction, measuring and the pictures the text defines.
#include "widgets/AScrollText.h"

#include <string>

#include "common/paths.h"
#include "widgets/rich_text_markup.h"

namespace rubello {

namespace {

// Used for a picture whose file name is empty or whose file fails to load: a 10 × 10 square of
// MissingPictureColour.
std::unique_ptr<OBitmap> MissingPicture() {
    auto picture = std::make_unique<OBitmap>(AScrollText::MissingPictureSize, AScrollText::MissingPictureSize);
    picture->fillColour = AScrollText::MissingPictureColour;
    picture->Fill();
    return picture;
}

// The first frame of a clip file, or null when the file does not load or the clip has no
// frames of its own (a clip of child sequences names no single picture).
std::unique_ptr<OBitmap> ClipPicture(const std::string& path) {
    OClip clip;
    if (!clip.Load(path) || clip.frames.empty()) return nullptr;
    // The picture is built from the first frame of a clip that is loaded only for this call.
    return std::make_unique<OBitmap>(clip.frames.front().get());
}

std::unique_ptr<OBitmap> JpegPicture(const std::string& path) {
    auto picture = std::make_unique<OBitmap>();
    if (!picture->LoadJpegFile(path)) return nullptr;
    return picture;
}

}  // namespace

AScrollText::AScrollText(const FontStyle* pageStyle, int px, int py, int pageWidth, int pageHeight,
                         std::string_view text, int alignment, bool shadow, int shadowColour) {
    x = px;
    y = py;
    // With no style given, the default-constructed FontStyle stays.
    if (pageStyle) style = *pageStyle;
    // The shadow style starts as a copy of the page style and differs only in text colour until
    // markup changes either one.
    shadowStyle = style;
    shadowStyle.textColour = shadowColour;
    shadowOn = shadow;
    canvas = std::make_unique<OBitmap>(pageWidth, pageHeight);
    canvas->fillColour = style.backgroundColour;
    canvas->Fill();
    // The background colour is the colour key, so the unwritten page lets the screen beneath it
    // show.
    canvas->SetColourKey(style.backgroundColour);
    AddFrame(std::make_unique<OBitmap>(canvas.get()));
    width = pageWidth;
    height = pageHeight;
    stopped = true;
    // An empty text leaves a blank page with no lines.
    if (!text.empty()) {
        Layout(text, alignment);
        Draw();
    }
}

AScrollText::~AScrollText() = default;

void AScrollText::Measure(const FontStyle& font, std::string_view text, int& w, int& h) {
    currentFont = font;
    w = h = 0;
    // Measuring sets the global currentFont first; a failed measure gives 0 × 0 rather than
    // partial values.
    if (!canvas->MeasureText(text, w, h)) w = h = 0;
}

int AScrollText::SpaceWidth(const FontStyle& font) {
    int w = 0, h = 0;
    Measure(font, " ", w, h);
    return w;
}

const OBitmap* AScrollText::Picture(std::string_view name) const {
    const auto it = pictures.find(name);
    return it == pictures.end() ? nullptr : it->second.get();
}

void AScrollText::DefinePicture(std::string_view stem, bool fromClip) {
    const PictureDefinition definition = DefinedPicture(stem);
    // A name that is already defined keeps its first picture, and later definitions of it load
    // nothing.
    if (Picture(definition.name)) return;
    std::unique_ptr<OBitmap> picture;
    if (!definition.file.empty()) {
        const std::string path = DataPath(std::string(definition.file));
        // fromClip chooses between the clip loader and the JPEG loader; the file is looked up
        // below the data root.
        picture = fromClip ? ClipPicture(path) : JpegPicture(path);
    }
    // A failed or skipped load still defines the name, using the missing-picture square.
    pictures.emplace(std::string(definition.name), picture ? std::move(picture) : MissingPicture());
}

}  // namespace rubello
