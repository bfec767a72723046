// Dialog backgrounds: a cream card with a ribbon title, and the labels of each dialog.
#include <cmath>

#include "assetgen/Canvas.h"
#include "assetgen/hearts.h"
#include "assetgen/paint.h"
#include "assetgen/screens.h"

namespace rubello::assetgen {

namespace {

constexpr double HeaderHeight = 54;
const Colour LabelColour = Hex(palette::Ink);

// The shared card: peach outside the rounded corners, a rose border, a cream face and, when
// `title` is given, a berry ribbon across the top with the title in white.
Canvas Card(int w, int h, const std::string& title, Colour face = Hex(0xFFF6EF)) {
    Canvas canvas(w, h);
    cairo_t* cr = canvas.Cr();
    SetColour(cr, Hex(palette::Screen));
    cairo_paint(cr);
    RoundedRect(cr, 1, 1, w - 2, h - 2, 14);
    VerticalGradient(cr, 0, h, Hex(0xE27D9D), Hex(0xB5416C));
    cairo_fill(cr);
    auto inner = [&](cairo_t* c) { RoundedRect(c, 5, 5, w - 10, h - 10, 10); };
    inner(cr);
    SetColour(cr, face);
    cairo_fill(cr);
    InnerShadow(canvas, inner, 2, 3, Hex(0x5A1E3C, 0.3));
    if (!title.empty()) {
        auto ribbon = [&](cairo_t* c) { RoundedRect(c, 5, 5, w - 10, HeaderHeight - 5, 10); };
        ribbon(cr);
        VerticalGradient(cr, 5, HeaderHeight, Hex(0xE0507F), Hex(0xA8305F));
        cairo_fill(cr);
        RoundedRect(cr, 8, 7, w - 16, (HeaderHeight - 5) * 0.45, 8);
        VerticalGradient(cr, 7, 7 + HeaderHeight * 0.45, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0.05));
        cairo_fill(cr);
        DrawOutlinedText(canvas, Face::SansBold, 24, w / 2.0, 38, title, Hex(0xFFFFFF), Hex(0x8A2450), 1.0,
                         Align::Centre, true);
        for (int side : {-1, 1}) {
            Canvas heart(DrawHeart(side < 0 ? 0 : 1, 22, 1.0));
            double tw = TextWidth(cr, Face::SansBold, 24, title);
            cairo_set_source_surface(cr, heart.Surface(), w / 2.0 + side * (tw / 2 + 22) - 11, 17);
            cairo_paint(cr);
        }
    }
    return canvas;
}

void Label(cairo_t* cr, double x, double y, const std::string& text, double size = 15, Face face = Face::SansBold,
           Align align = Align::Left) {
    DrawText(cr, face, size, x, y, text, LabelColour, align);
}

void Divider(cairo_t* cr, double x0, double x1, double y) {
    cairo_move_to(cr, x0, y + 0.5);
    cairo_line_to(cr, x1, y + 0.5);
    cairo_set_line_width(cr, 1);
    SetColour(cr, Hex(0xE2B4C2));
    cairo_stroke(cr);
}

// A pointer arrow with its tip at (x, y).
void ArrowCursor(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 17);
    cairo_line_to(cr, x + 4.5, y + 13);
    cairo_line_to(cr, x + 8, y + 20);
    cairo_line_to(cr, x + 11, y + 18.5);
    cairo_line_to(cr, x + 7.5, y + 12);
    cairo_line_to(cr, x + 13, y + 12);
    cairo_close_path(cr);
    SetColour(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x3A1030));
    cairo_stroke(cr);
}

// A soft recessed panel inside a card (the place where glyph lines land).
void Inset(Canvas& canvas, double x, double y, double w, double h) {
    auto box = [&](cairo_t* c) { RoundedRect(c, x, y, w, h, 10); };
    box(canvas.Cr());
    SetColour(canvas.Cr(), Hex(0xFBE6DD));
    cairo_fill(canvas.Cr());
    InnerShadow(canvas, box, 2, 2, Hex(0x5A1E3C, 0.25));
}

}  // namespace

Image OptionsBackground() {
    Canvas canvas = Card(450, 560, "Options");
    cairo_t* cr = canvas.Cr();
    Label(cr, 40, 104, "Level");
    Label(cr, 224, 104, "Novice", 15, Face::Sans);
    Label(cr, 224, 136, "Expert", 15, Face::Sans);
    Label(cr, 224, 168, "Master", 15, Face::Sans);
    Label(cr, 300, 104, "4 colours", 12, Face::Sans);
    Label(cr, 300, 136, "5 colours", 12, Face::Sans);
    Label(cr, 300, 168, "6 colours", 12, Face::Sans);
    Divider(cr, 30, 420, 196);
    Label(cr, 40, 226, "Hearts");
    Label(cr, 170, 226, "Click a heart to change its design", 11.5, Face::Sans);
    Divider(cr, 30, 420, 278);
    Label(cr, 78, 308, "Music");
    Label(cr, 78, 338, "Sound");
    Label(cr, 45, 371, "Speed");
    Label(cr, 175, 396, "slow", 11, Face::Sans);
    Label(cr, 319, 396, "fast", 11, Face::Sans, Align::Right);
    Divider(cr, 30, 420, 408);
    Label(cr, 74, 443, "Mixed sound effects");
    Label(cr, 74, 483, "Save the game automatically");
    // "Double-size window" is the screen's own label: it shows only where the window can double.
    Label(cr, 368, 540, "Enter: OK    Esc: Cancel", 11, Face::Sans, Align::Centre);
    return canvas.Snapshot();
}

Image ResultBackground() {
    Canvas canvas = Card(340, 520, "Game over");
    cairo_t* cr = canvas.Cr();
    const double cx = 345 / 2.0;  // glyphs are centred on the dialog with its shadow
    // Rays behind the score.
    cairo_save(cr);
    cairo_rectangle(cr, 10, 60, 320, 240);
    cairo_clip(cr);
    for (int i = 0; i < 24; ++i) {
        double a0 = i * 2 * M_PI / 24, a1 = a0 + M_PI / 24;
        cairo_move_to(cr, cx, 265);
        cairo_line_to(cr, cx + 300 * std::cos(a0), 265 + 300 * std::sin(a0));
        cairo_line_to(cr, cx + 300 * std::cos(a1), 265 + 300 * std::sin(a1));
        cairo_close_path(cr);
    }
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, 265, 10, cx, 265, 150);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1.0, 0.85, 0.55, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1.0, 0.85, 0.55, 0.0);
    cairo_set_source(cr, fade);
    cairo_fill(cr);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    DrawText(cr, Face::Sans, 16, cx, 100, "Well played!", LabelColour, Align::Centre);
    Label(cr, cx, 228, "Your score", 18, Face::SansBold, Align::Centre);
    Label(cr, cx, 312, "Enter your name", 13, Face::Sans, Align::Centre);
    Label(cr, cx, 490, "Enter: save    Esc: skip", 11, Face::Sans, Align::Centre);
    return canvas.Snapshot();
}

Image HelpBackground() {
    // The help text is laid out by the game on the screen colour, so the card's face is that colour.
    Canvas canvas = Card(430, 560, "How to play", Hex(palette::Screen));
    cairo_t* cr = canvas.Cr();
    // A group of three hearts, a click, and the group bursting.
    for (int i = 0; i < 3; ++i) {
        Canvas heart(DrawHeart(0, 28, 1.0));
        cairo_set_source_surface(cr, heart.Surface(), 118 + 28 * i, 66);
        cairo_paint(cr);
    }
    ArrowCursor(cr, 162, 84);
    cairo_move_to(cr, 214, 80);
    cairo_line_to(cr, 236, 80);
    cairo_set_line_width(cr, 2.5);
    SetColour(cr, Hex(0xB06A85));
    cairo_stroke(cr);
    cairo_move_to(cr, 234, 74);
    cairo_line_to(cr, 242, 80);
    cairo_line_to(cr, 234, 86);
    cairo_close_path(cr);
    cairo_fill(cr);
    Scatter rng(4);
    for (int i = 0; i < 9; ++i) {
        StarPath(cr, 262 + rng.Range(0, 50), 68 + rng.Range(0, 26), rng.Range(3, 6), 1.6, 4, rng.Range(0, 1));
        SetColour(cr, Mix(Hex(0xE8344E), Hex(0xFFD75A), rng.Next()));
        cairo_fill(cr);
    }
    Label(cr, 215, 120, "Click a group of two or more", 13, Face::Sans, Align::Centre);
    Label(cr, 215, 136, "touching hearts of one colour.", 13, Face::Sans, Align::Centre);
    return canvas.Snapshot();
}

Image TopTenBackground() {
    Canvas canvas = Card(360, 560, "Top ten");
    cairo_t* cr = canvas.Cr();
    Label(cr, 40, 90, "Level");
    for (int i = 0; i < 10; ++i) {
        RoundedRect(cr, 14, 126 + 35 * i, 328, 29, 8);
        SetColour(cr, i % 2 ? Hex(0xFFFFFF, 0.7) : Hex(0xF7DCD2));
        cairo_fill(cr);
    }
    return canvas.Snapshot();
}

Image StatisticsBackground() {
    Canvas canvas = Card(360, 560, "Statistics");
    cairo_t* cr = canvas.Cr();
    // Three level columns, 65 pixels wide, right of the row labels; the game right-aligns its
    // figures 5 pixels inside each column.
    const char* levels[] = {"Novice", "Expert", "Master"};
    for (int c = 0; c < 3; ++c) Label(cr, 178 + 65 * c, 88, levels[c], 14, Face::SansBold, Align::Centre);
    const char* rows[] = {"Games started", "Games finished", "Boards cleared",
                          "Best score",    "Average score",  "Hearts burst"};
    for (int i = 0; i < 6; ++i) {
        RoundedRect(cr, 14, 100 + 34 * i, 328, 26, 7);
        SetColour(cr, i % 2 ? Hex(0xFFFFFF, 0.7) : Hex(0xF7DCD2));
        cairo_fill(cr);
        Label(cr, 24, 118 + 34 * i, rows[i], 13.5);
    }
    // The game writes each level's best games below the heading, from y 322, 14 pixels a line.
    Divider(cr, 30, 330, 302);
    Label(cr, 180, 317, "Your best games", 13.5, Face::SansBold, Align::Centre);
    Label(cr, 180, 524, "Your own games; the demo and replays are not counted.", 11, Face::Sans, Align::Centre);
    Label(cr, 180, 541, "Enter or Esc: back to the top ten", 11, Face::Sans, Align::Centre);
    return canvas.Snapshot();
}

Image ConfirmationBackground() {
    Canvas canvas = Card(350, 310, "");
    cairo_t* cr = canvas.Cr();
    Inset(canvas, 20, 52, 315, 132);
    for (int i = 0; i < 7; ++i) {
        Canvas heart(DrawHeart(i % 6, 16, 1.0));
        cairo_set_source_surface(cr, heart.Surface(), 175 - 3.5 * 26 + 26 * i + 5, 22);
        cairo_paint(cr);
    }
    return canvas.Snapshot();
}

}  // namespace rubello::assetgen
