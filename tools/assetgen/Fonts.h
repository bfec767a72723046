// The generator's type faces (Liberation Sans and Serif), loaded once through FreeType.
#pragma once

#include <cairo.h>

#include <string>

namespace rubello::assetgen {

enum class Face { Sans, SansBold, SerifBold, MonoBold };

// Cairo font face for `face`; lives for the whole run. Returns null (and the caller draws no
// text) only when the font files are missing, which Fonts::Check reports first.
cairo_font_face_t* FontFace(Face face);

// True when every face could be loaded; otherwise `error` names the missing one.
bool CheckFonts(std::string& error);

// Releases the faces and the font libraries' caches; call once, when no text is drawn any more.
void ReleaseFonts();

// Selects the face and size on `cr` with fixed rendering options (grey anti-aliasing, no
// hinting), so the same fonts give the same pixels whatever the user's configuration.
void UseFont(cairo_t* cr, Face face, double size);

}  // namespace rubello::assetgen
