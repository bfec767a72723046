// Shared looks of the game's controls: rounded buttons in three states, check boxes in six.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "assetgen/Image.h"
#include "assetgen/paint.h"

namespace rubello::assetgen {

// Key colour of every control picture: what lies outside the control (never a visible pixel).
inline constexpr uint32_t ControlKey = 0xFF00FF;

// Draws a small symbol centred on (cx, cy) in the given colour (window buttons, check marks).
using IconFn = std::function<void(cairo_t*, double cx, double cy, Colour)>;

struct ButtonStyle {
    int width = 100, height = 34;
    int marginTop = 0;       // transparent rows above the button (lines it up with neighbours)
    int marginLeft = 0;      // transparent columns left of it (keeps it off a neighbour's edge)
    double radius = 14;      // corner radius; height / 2 gives a pill
    Colour base = Hex(palette::Berry);
    double textSize = 15;
    IconFn icon;             // drawn left of the label, or alone when the label is empty
};

// Normal, pressed and hover looks (children 0, 1, 2).
std::vector<Image> ButtonLooks(const std::string& label, const ButtonStyle& style);

enum class BoxShape { Square, Round, Segment };

// Unchecked, checked, pressed unchecked, pressed checked, hover unchecked, hover checked.
std::vector<Image> CheckBoxLooks(BoxShape shape, int width, int height);

// A button that stays on or off, in the six looks of a check box: the label with an empty box
// (off) or a ticked one (on) in front of it.
std::vector<Image> ToggleButtonLooks(const std::string& label, ButtonStyle style);

// Icons of the window buttons and marks.
void CrossIcon(cairo_t* cr, double cx, double cy, Colour c);
void CheckIcon(cairo_t* cr, double cx, double cy, Colour c);
void MinimiseIcon(cairo_t* cr, double cx, double cy, Colour c);
void FullScreenIcon(cairo_t* cr, double cx, double cy, Colour c);
void QuestionIcon(cairo_t* cr, double cx, double cy, Colour c);
void ArrowIcon(cairo_t* cr, double cx, double cy, Colour c);
void UndoIcon(cairo_t* cr, double cx, double cy, Colour c);
void EmptyBoxIcon(cairo_t* cr, double cx, double cy, Colour c);
void TickedBoxIcon(cairo_t* cr, double cx, double cy, Colour c);

}  // namespace rubello::assetgen
