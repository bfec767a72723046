// The help screen's text: the rules of the game in rich-text markup (Windows-1252), and the
// place and style of its page.
#pragma once

#include <string_view>

#include "graphics/drawing_styles.h"

namespace rubello {

// Justified; every paragraph starts with a tab and ends on a space before its line break.
// The double spaces belong to the text; byte 0x96 is an en dash.
inline constexpr std::string_view HelpText =
    "~justify "
    "\t Your goal is to score high by removing from the board as many hearts  as possible. \n"
    "\t When the game starts, the board is filled with hearts of different colors. Choose a heart of a "
    "certain color so that there was at least one heart of the same color near it. Click on this heart "
    "and it will burst and also blow up all its neighbours of the same color. The remaining hearts shift "
    "upwards or to the center to fill the gap if it is possible. \n"
    " \t The more hearts explode,  the more points you get. If you shoot out all the hearts of some "
    "color,  your score doubles. \n"
    "\t The game ends when you burst all the hearts, or if there are no pairs to explode. \n"
    "\t The points will grow in arithmetical progression \x96 10 points for the first heart from the "
    "group, 20 for the second and so on. \n"
    " ";

inline constexpr int HelpTextX = 15;
inline constexpr int HelpTextY = 240;
inline constexpr int HelpTextWidth = 400;
inline constexpr int HelpTextHeight = 460;

// The style of the help text on a screen of the given colour (0x1000000: white).
inline FontStyle HelpTextStyle(int screenColour) {
    FontStyle style;
    style.textColour = 0x3131BA;
    style.backgroundColour = screenColour == 0x1000000 ? 0xFFFFFF : screenColour;
    style.flags = FontStyle::Bold;
    style.charSet = 1;
    style.size = 9;
    style.faceName = "arial";
    return style;
}

}  // namespace rubello
