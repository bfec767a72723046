// The process-wide styles used to draw text and rectangles into surfaces.
#pragma once

#include <string>

namespace rubello {

struct FontStyle {
    static constexpr int Bold = 1;
    static constexpr int Italic = 2;
    static constexpr int Underline = 4;

    int textColour = 0x000000;
    int backgroundColour = 0xFFFFFF;
    int flags = 0;
    int charSet = 1;
    int size = 10;  // points at 96 dots per inch
    std::string faceName = "Arial";  // at most 31 characters are used
};

struct PenStyle {
    static constexpr int Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Null = 5,
                         InsideFrame = 6;

    int colour = 0x000000;
    int style = Solid;
    int width = 1;
};

struct BrushStyle {
    // Hatch patterns; 0 is a solid brush.
    static constexpr int SolidFill = 0, Vertical = 1, ForwardDiagonal = 2, BackwardDiagonal = 3,
                         Cross = 4, DiagonalCross = 5;

    int colour = 0xFFFFFF;
    int hatch = SolidFill;
};

// Set by every caller before it draws text or rectangles; window thread only.
extern FontStyle currentFont;
extern PenStyle currentPen;
extern BrushStyle currentBrush;

}  // namespace rubello
