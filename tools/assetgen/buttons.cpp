// Button and check-box looks: glossy rounded shapes with soft shadows, drawn per state.
#include "assetgen/buttons.h"

#include <cmath>

#include "assetgen/Canvas.h"

namespace rubello::assetgen {

namespace {

// The order in which looks are pushed follows this order: normal, pressed, hover.
enum class State { Normal, Pressed, Hover };

// The rounded body of a control in one state, with `content` drawn on top (shifted when pressed).
Image ControlLook(int width, int height, int marginTop, int marginLeft, double radius, Colour base, State state,
                  const std::function<void(cairo_t*, double dy)>& content) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // The body is inset 2 pixels at the sides (plus marginLeft) and loses 5 pixels of height for
    // its shadow: width 130, height 38 and no margins give x 2, w 126, h 33.
    const double x = 2 + marginLeft, w = width - 4 - marginLeft, h = height - marginTop - 5;
    // The pressed body sits 1.5 pixels lower, and the same offset is passed to `content` so the
    // label moves with it.
    const double press = state == State::Pressed ? 1.5 : 0;
    const double y = marginTop + 1 + press;
    auto body = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, radius); };
    // The hover glow goes down first, so the dark shadow and the body are drawn over it.
    if (state == State::Hover) DropShadow(canvas, body, 0, 0, 2, Hex(0xFFF3C4, 0.95));
    // A smaller shadow offset when pressed makes the button look lower.
    DropShadow(canvas, body, 0, state == State::Pressed ? 0.5 : 2.0, 2, Hex(0x5A1E3C, 0.45));

    // The normal gradient runs light to dark; hover lightens both ends and pressed reverses the
    // shading, darker at the top.
    Colour top = Lighter(base, 0.28), bottom = Darker(base, 0.12);
    if (state == State::Hover) top = Lighter(base, 0.42), bottom = Lighter(base, 0.05);
    if (state == State::Pressed) top = Darker(base, 0.12), bottom = Lighter(base, 0.05);
    body(cr);
    VerticalGradient(cr, y, y + h, top, bottom);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.2);
    SetColour(cr, Darker(base, 0.35));
    cairo_stroke(cr);

    // Gloss over the upper half, inset from the rim.
    if (state != State::Pressed) {
        // Gloss covers 48 percent of the body height, its radius kept at least 1 when the body
        // radius is small.
        RoundedRect(cr, x + 2.5, y + 1.5, w - 5, h * 0.48, std::max(1.0, radius - 2));
        VerticalGradient(cr, y + 1.5, y + 1.5 + h * 0.48, Hex(0xFFFFFF, 0.5), Hex(0xFFFFFF, 0.08));
        cairo_fill(cr);
    }
    // `content` is drawn last, so the label and icon sit over the gloss.
    content(cr, press);
    return canvas.Snapshot();
}

}  // namespace

std::vector<Image> ButtonLooks(const std::string& label, const ButtonStyle& s) {
    std::vector<Image> looks;
    for (State state : {State::Normal, State::Pressed, State::Hover}) {
        looks.push_back(ControlLook(
            s.width, s.height, s.marginTop, s.marginLeft, s.radius, s.base, state, [&](cairo_t* cr, double dy) {
                // Recomputes the body geometry ControlLook uses; with height 38 and no top margin,
                // bodyTop 1 and bodyHeight 33 give cy 17.5 plus the press offset.
                const double bodyTop = s.marginTop + 1, bodyHeight = s.height - s.marginTop - 5;
                const double cy = bodyTop + bodyHeight / 2 + dy;
                const double textWidth = label.empty() ? 0 : TextWidth(cr, Face::SansBold, s.textSize, label);
                // An icon reserves textSize + 4 pixels only beside a label; on its own it is
                // centred on the whole width.
                const double iconWidth = s.icon ? (label.empty() ? 0 : s.textSize + 4) : 0;
                // Centres icon and text together right of marginLeft: Undo at width 78, size 14,
                // with a label measuring 30 would start at 78 - 30 - 18 = 30, halved to 15.
                double left = s.marginLeft + (s.width - s.marginLeft - textWidth - iconWidth) / 2;
                if (s.icon) {
                    // Beside a label the icon's centre lies half a text size into its reserved
                    // slot.
                    double ix = label.empty() ? s.width / 2.0 : left + s.textSize / 2;
                    // A faint plum copy 0.6 right and 0.8 down, then the white icon on top, gives
                    // it a drop shadow.
                    s.icon(cr, ix + 0.6, cy + 0.8, Hex(0x3A1030, 0.35));
                    s.icon(cr, ix, cy, Hex(0xFFFFFF));
                }
                if (!label.empty()) {
                    // The baseline sits 0.36 of the text size below the centre: size 17 puts it
                    // 6.12 pixels lower.
                    const double baseline = cy + s.textSize * 0.36;
                    // Shadow text 0.8 right and 1 down is drawn before the white text, the same
                    // trick as the icon.
                    DrawText(cr, Face::SansBold, s.textSize, left + iconWidth + 0.8, baseline + 1.0, label,
                             Hex(0x3A1030, 0.45));
                    DrawText(cr, Face::SansBold, s.textSize, left + iconWidth, baseline, label, Hex(0xFFFFFF));
                }
            }));
    }
    return looks;
}

std::vector<Image> CheckBoxLooks(BoxShape shape, int width, int height) {
    std::vector<Image> looks;
    // Six looks: each state twice, unchecked at even positions and checked at odd ones.
    const State states[] = {State::Normal, State::Normal, State::Pressed, State::Pressed, State::Hover, State::Hover};
    for (int i = 0; i < 6; ++i) {
        const bool checked = i % 2 == 1;
        const State state = states[i];
        Canvas canvas(width, height);
        cairo_t* cr = canvas.Cr();
        // The pressed body is 1 pixel lower, and the body leaves 2 pixels at the sides and room
        // below for the shadow.
        const double x = 2, y = 1.5 + (state == State::Pressed ? 1 : 0), w = width - 4, h = height - 5;
        auto body = [&](cairo_t* c) {
            // Round boxes are a circle of diameter min(w, h) centred in the box; new_sub_path
            // keeps the arc from joining a line from the current point.
            if (shape == BoxShape::Round) {
                cairo_new_sub_path(c);
                cairo_arc(c, x + w / 2, y + h / 2, std::min(w, h) / 2, 0, 2 * M_PI);
            } else {
                RoundedRect(c, x, y, w, h, shape == BoxShape::Segment ? 5 : 6);
            }
        };
        if (state == State::Hover) {
            // Hover adds two warm glows, the wider one first, under the usual dark shadow.
            DropShadow(canvas, body, 0, 0, 2, Hex(0xFFB84A, 1.0));
            DropShadow(canvas, body, 0, 0, 1, Hex(0xFFD27A, 1.0));
        }
        DropShadow(canvas, body, 0, state == State::Pressed ? 0.5 : 1.5, 1, Hex(0x5A1E3C, 0.4));
        const Colour accent = shape == BoxShape::Segment ? Hex(0xF2A03D) : Hex(palette::Berry);
        body(cr);
        if (checked) VerticalGradient(cr, y, y + h, Lighter(accent, 0.3), Darker(accent, 0.1));
        else VerticalGradient(cr, y, y + h, Hex(0xFFFFFF), Hex(0xF6E4EA));
        // For a pressed unchecked box this pinker gradient replaces the source just set, because
        // the last source before the fill is the one used.
        if (state == State::Pressed && !checked) VerticalGradient(cr, y, y + h, Hex(0xF1D3DD), Hex(0xFBEFF3));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        // Rim: darker accent when checked, berry on hover, muted pink otherwise.
        SetColour(cr, checked ? Darker(accent, 0.35) : state == State::Hover ? Hex(palette::Berry) : Hex(0xB06A85));
        cairo_stroke(cr);
        if (checked) {
            const double cx = x + w / 2, cy = y + h / 2;
            // Square boxes get a tick and round ones a white dot of radius 0.22 of min(w, h);
            // segment boxes show only the accent colour and gloss.
            if (shape == BoxShape::Square) CheckIcon(cr, cx, cy, Hex(0xFFFFFF));
            if (shape == BoxShape::Round) {
                cairo_arc(cr, cx, cy, std::min(w, h) * 0.22, 0, 2 * M_PI);
                SetColour(cr, Hex(0xFFFFFF));
                cairo_fill(cr);
            }
            // Gloss strip over the top 42 percent of a checked body.
            RoundedRect(cr, x + 2.5, y + 1.5, w - 5, h * 0.42, 3);
            SetColour(cr, Hex(0xFFFFFF, 0.3));
            cairo_fill(cr);
        }
        looks.push_back(canvas.Snapshot());
    }
    return looks;
}

std::vector<Image> ToggleButtonLooks(const std::string& label, ButtonStyle style) {
    // Off looks use the empty box icon and the given base colour; on looks use the ticked box on a
    // base 25 percent darker.
    style.icon = EmptyBoxIcon;
    const std::vector<Image> off = ButtonLooks(label, style);
    style.icon = TickedBoxIcon;
    style.base = Darker(style.base, 0.25);
    // The two sets of three are interleaved so each state's off look is followed by its on look.
    const std::vector<Image> on = ButtonLooks(label, style);
    // Normal, pressed and hover, each off then on.
    return {off[0], on[0], off[1], on[1], off[2], on[2]};
}

// A 12-pixel square centred on (cx, cy); save and restore keep the line width from leaking into
// the caller's drawing.
void EmptyBoxIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    RoundedRect(cr, cx - 6, cy - 6, 12, 12, 2.5);
    cairo_set_line_width(cr, 1.8);
    SetColour(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void TickedBoxIcon(cairo_t* cr, double cx, double cy, Colour c) {
    // The box is drawn first and the tick inside it, within the same bounds.
    EmptyBoxIcon(cr, cx, cy, c);
    cairo_save(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - 3.5, cy);
    cairo_line_to(cr, cx - 1, cy + 3);
    cairo_line_to(cr, cx + 4, cy - 3.5);
    SetColour(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CrossIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - 4, cy - 4);
    cairo_line_to(cr, cx + 4, cy + 4);
    cairo_move_to(cr, cx + 4, cy - 4);
    cairo_line_to(cr, cx - 4, cy + 4);
    SetColour(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void CheckIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - 5, cy + 0.5);
    cairo_line_to(cr, cx - 1.5, cy + 4);
    cairo_line_to(cr, cx + 5.5, cy - 4.5);
    SetColour(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void MinimiseIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    // A 10 x 2.4 bar set 2 pixels below the centre, like a task-bar dash.
    RoundedRect(cr, cx - 5, cy + 2, 10, 2.4, 1.2);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

void FullScreenIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Four corner brackets mirrored by sx and sy and stroked together: for sx = sy = 1 the line
    // runs from (cx + 5, cy + 1.5) down to (cx + 5, cy + 4.5), then in to (cx + 2, cy + 4.5).
    for (int sx : {-1, 1})
        for (int sy : {-1, 1}) {
            cairo_move_to(cr, cx + sx * 5, cy + sy * 1.5);
            cairo_line_to(cr, cx + sx * 5, cy + sy * 4.5);
            cairo_line_to(cr, cx + sx * 2, cy + sy * 4.5);
        }
    SetColour(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void QuestionIcon(cairo_t* cr, double cx, double cy, Colour c) {
    // The baseline is 5 pixels below the centre, so the 14-point glyph sits around it.
    DrawText(cr, Face::SansBold, 14, cx, cy + 5, "?", c, Align::Centre);
}

void UndoIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // A hook turning back over the top, its head pointing down on the left.
    cairo_arc_negative(cr, cx + 0.5, cy + 1.5, 4.5, 0.6, -M_PI);
    SetColour(cr, c);
    cairo_stroke(cr);
    // A filled triangle centred on x cx - 4, under the arc's left end, with its apex at cy + 5 so
    // it points down.
    cairo_move_to(cr, cx - 7.2, cy + 0.5);
    cairo_line_to(cr, cx - 0.8, cy + 0.5);
    cairo_line_to(cr, cx - 4, cy + 5);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void ArrowIcon(cairo_t* cr, double cx, double cy, Colour c) {
    cairo_save(cr);
    // A right-pointing triangle 7 pixels wide and 10 tall, its tip at cx + 4.
    cairo_move_to(cr, cx - 3, cy - 5);
    cairo_line_to(cr, cx + 4, cy);
    cairo_line_to(cr, cx - 3, cy + 5);
    cairo_close_path(cr);
    SetColour(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace rubello::assetgen
