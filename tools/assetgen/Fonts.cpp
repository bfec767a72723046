// Finds the Liberation faces with fontconfig and opens them with FreeType for cairo.
#include "assetgen/Fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>

namespace rubello::assetgen {

namespace {

// Cache entry for one face: the fontconfig pattern used to find it, the FreeType face, the cairo
// face that wraps it, and whether loading was already attempted.
struct FaceSlot {
    const char* pattern;
    FT_Face ft = nullptr;
    cairo_font_face_t* cairo = nullptr;
    // Set on the first attempt even when loading fails, so a missing font is looked up only once
    // and later calls return null at once.
    bool tried = false;
};

// Indexed by size_t(Face), so the entries must stay in the order of the Face enumeration: Sans,
// SansBold, SerifBold, MonoBold.
std::array<FaceSlot, 4> slots = {{{"Liberation Sans:style=Regular"},
                                  {"Liberation Sans:style=Bold"},
                                  {"Liberation Serif:style=Bold"},
                                  {"Liberation Mono:style=Bold"}}};

FT_Library library = nullptr;

// Creates the shared FreeType library on first use; ReleaseFonts sets it back to null, so a later
// call would create a new one.
FT_Library Library() {
    if (!library) FT_Init_FreeType(&library);
    return library;
}

// Path of the font file fontconfig matches for `pattern`, if its family is the one asked for.
std::string FindFile(const char* pattern) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string path;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    // fontconfig returns its nearest substitute when a family is absent; the prefix test rejects
    // that, e.g. "Liberation Sans:style=Bold" only accepts a match whose family is "Liberation
    // Sans".
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string(pattern).rfind(reinterpret_cast<char*>(family), 0) == 0)
        path = reinterpret_cast<char*>(file);
    // `file` points into `match`, so it has already been copied into `path` before the match is
    // destroyed.
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pat);
    return path;
}

FaceSlot& Load(Face face) {
    FaceSlot& slot = slots[size_t(face)];
    if (!slot.tried) {
        slot.tried = true;
        std::string path = FindFile(slot.pattern);
        // The cairo face is created only when a file was found and FreeType opened it; otherwise
        // `cairo` stays null, and that null is how FontFace and CheckFonts see the failure.
        if (!path.empty() && FT_New_Face(Library(), path.c_str(), 0, &slot.ft) == 0)
            slot.cairo = cairo_ft_font_face_create_for_ft_face(slot.ft, 0);
    }
    return slot;
}

}  // namespace

cairo_font_face_t* FontFace(Face face) { return Load(face).cairo; }

// Loads the faces in enumeration order and stops at the first without a cairo face, naming its
// pattern in `error`.
bool CheckFonts(std::string& error) {
    for (Face face : {Face::Sans, Face::SansBold, Face::SerifBold, Face::MonoBold})
        if (!FontFace(face)) {
            error = std::string("font not found: ") + slots[size_t(face)].pattern;
            return false;
        }
    return true;
}

void ReleaseFonts() {
    for (FaceSlot& slot : slots) {
        // The cairo face is destroyed before the FreeType face it was created from.
        if (slot.cairo) cairo_font_face_destroy(slot.cairo);
        if (slot.ft) FT_Done_Face(slot.ft);
        // Replaces the slot with a fresh one that keeps only the pattern, which also clears
        // `tried`.
        slot = {slot.pattern};
    }
    // cairo's static caches are reset before the FreeType library is closed, and fontconfig is
    // finalised last.
    cairo_debug_reset_static_data();
    if (library) FT_Done_FreeType(library);
    library = nullptr;
    FcFini();
}

void UseFont(cairo_t* cr, Face face, double size) {
    cairo_set_font_face(cr, FontFace(face));
    cairo_set_font_size(cr, size);
    // cairo_set_font_options copies the options into the context, so the object can be destroyed
    // right after.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace rubello::assetgen
