// Mock-up screenshots composed from the clips at the places where the screens put them.
#include <map>

#include "assetgen/Canvas.h"
#include "assetgen/paint.h"
#include "assetgen/png_io.h"
#include "assetgen/review.h"
#include "assetgen/screens.h"
#include "game/board_geometry.h"

namespace rubello::assetgen {

namespace {

// Composes a mock-up by blending clip frames into one picture filled with palette::Screen. Every
// method returns *this, so calls chain. byPath keeps pointers into `clips`, so that vector must
// outlive the Screen and must not be resized while it is in use.
class Screen {
public:
    Screen(const std::vector<ClipPlan>& clips, int w, int h) : picture(w, h, FromRgb(palette::Screen)) {
        // If two clips share a path, the later one wins.
        for (const ClipPlan& c : clips) byPath[c.path] = &c;
    }

    Screen& Put(const std::string& path, int x, int y, int child = 0, int frame = 0) {
        // at() throws std::out_of_range when no clip has the path.
        picture.Blend(FramePicture(*byPath.at(path), child, frame), x, y);
        return *this;
    }
    Screen& Button(int n, int x, int y, int child = 0) {
        return Put("clp/buttons/" + std::to_string(n) + ".clp", x, y, child);
    }
    // A row of glyphs from a glyph set, `pitch` pixels apart; spaces leave a place empty.
    Screen& Glyphs(int set, const std::string& text, int x, int y, int pitch) {
        for (size_t k = 0; k < text.size(); ++k) {
            char c = text[k];
            // Digits map to frames 0..9, and 'A'..'Z' map to 10..35 ('E' is 69, and 69 − 55 = 14).
            // '-' maps to 36, and any other character, lowercase included, maps to 37.
            int frame = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'Z' ? c - 55 : c == '-' ? 36 : 37;
            // A space draws nothing but still takes its place, because x depends on k.
            if (c != ' ') Put("clp/alphabet/" + std::to_string(set) + ".clp", x + int(k) * pitch, y, 0, frame);
        }
        return *this;
    }
    // Text the game draws itself (lists, the name field, help text).
    Screen& Text(Face face, double size, int x, int y, const std::string& text, uint32_t colour,
                 Align align = Align::Left) {
        // Text is drawn by copying the picture into a Canvas, drawing there and taking a snapshot
        // back.
        Canvas canvas(picture);
        DrawText(canvas.Cr(), face, size, x, y, text, Hex(colour), align);
        picture = canvas.Snapshot();
        return *this;
    }
    // A dialog opened over this screen: its picture at (x, y) with the 5-pixel shadow.
    Screen& Dialog(const Screen& dialog, int x, int y) {
        // The shadow is a rectangle the size of the dialog, offset 5 pixels right and down. It is
        // blended first, so the dialog covers everything but its offset edge.
        Image shadow(dialog.picture.Width(), dialog.picture.Height(), FromRgb(0x5A2A30, 90));
        picture.Blend(shadow, x + 5, y + 5);
        picture.Blend(dialog.picture, x, y);
        return *this;
    }
    const Image& Picture() const { return picture; }

private:
    Image picture;
    std::map<std::string, const ClipPlan*> byPath;
};

// With demo set, a few board cells are emptied, burst pieces and the clp/10.clp overlay are added,
// and everything else is identical.
Screen MainScreen(const std::vector<ClipPlan>& clips, bool demo) {
    Screen s(clips, ScreenWidth, ScreenHeight);
    s.Put("clp/0.clp", 0, 0);
    for (int n = 0; n < 4; ++n) {
        const int at[4][2] = {{547, 0}, {0, 20}, {0, 0}, {0, 538}};
        s.Put("clp/mainwnd/" + std::to_string(n) + ".clp", at[n][0], at[n][1]);
    }
    s.Put("clp/12.clp", 659, 250).Put("clp/6.clp", 590, 330);
    // A full board, or during the demo one after a few moves; a group under the pointer.
    Scatter rng(5);
    for (int row = 0; row < BoardRows; ++row)
        for (int col = 0; col < BoardColumns; ++col) {
            // The colour is drawn before the demo skip, so both mock-ups take the same numbers and
            // share every cell that isn't skipped.
            int colour = int(rng.Next() * 5);
            if (demo && row < 3 && col >= 7 && col <= 9) continue;
            // The six hearts in rows 10–11, columns 3–5 show frame 7, the highlight look, in
            // design 2. Every other heart shows rest frame 9.
            bool highlighted = row >= 10 && row <= 11 && col >= 3 && col <= 5;
            if (highlighted) colour = 2;
            s.Put("clp/ball/" + std::to_string(colour) + ".clp", BoardOriginX + CellSize * col, BoardOriginY + CellSize * row, 0,
                  highlighted ? 7 : 9);
        }
    // Six burst pieces from designs 0..2, each showing piece frame i.
    if (demo)
        for (int i = 0; i < 6; ++i)
            s.Put("clp/ball/" + std::to_string(i % 3) + "d.clp", 250 + 17 * i, 40 + 9 * (i % 3), 0, i);
    const struct { int n, x, y; } buttons[] = {{25, 710, 145}, {24, 685, 2}, {2, 710, 2},   {1, 735, 2},
                                               {0, 760, 2},    {3, 565, 220}, {4, 575, 112}, {6, 651, 40},
                                               {7, 648, 189},  {16, 350, 560}, {17, 575, 535}};
    for (const auto& b : buttons) s.Button(b.n, b.x, b.y);
    // Four leading spaces leave room for wider scores: the digits start at 576 + 4 × 22 = 664.
    s.Glyphs(1, "    12480", 576, 435, 22);
    s.Glyphs(0, "EXPERT", 600, 507, 25);
    if (demo) s.Put("clp/10.clp", 565, 470);
    return s;
}

Screen Options(const std::vector<ClipPlan>& clips) {
    Screen d(clips, 455, 565);
    d.Put("clp/1.clp", 0, 0).Button(8, 323, 470).Button(9, 355, 425);
    d.Button(18, 45, 320, 1).Button(18, 45, 290, 1).Button(18, 40, 425, 0).Button(18, 40, 465, 1);
    d.Button(18, 40, 505, 1).Button(29, 32, 238);
    for (int i = 0; i < 3; ++i) d.Button(19, 190, 85 + 32 * i, i == 1 ? 1 : 0);
    for (int i = 0; i < 5; ++i) d.Button(20, 175 + 30 * i, 352, i <= 2 ? 1 : 0);
    for (int i = 0; i < 9; ++i) d.Button(20, 160 + 30 * i, 317, i <= 5 ? 1 : 0);
    for (int i = 0; i < 9; ++i) d.Button(20, 160 + 30 * i, 287, i <= 3 ? 1 : (i == 6 ? 4 : 0));
    // Six picker slots show frames 0, 1, 8, 3, 4 and 5, so the third slot shows design 8.
    for (int i = 0; i < 6; ++i) d.Put("clp/skins/0.clp", 170 + 32 * i, 235, 0, i == 2 ? 8 : i);
    return d;
}

Screen Result(const std::vector<ClipPlan>& clips) {
    Screen d(clips, 345, 525);
    d.Put("clp/5.clp", 0, 0).Button(8, 50, 410).Button(9, 210, 410, 2);
    const std::string score = "12480";
    // The score is centred by glyph count: 5 × 25 = 125, so x = (345 − 125) / 2 = 110.
    d.Glyphs(0, score, (345 - int(score.size()) * 25) / 2, 250, 25);
    d.Put("clp/7.clp", (345 - 280) / 2, 320).Text(Face::Sans, 18.7, (345 - 280) / 2 + 10, 320 + 33, "Expert", 0x000052);
    return d;
}

Screen TopTen(const std::vector<ClipPlan>& clips) {
    Screen d(clips, 365, 565);
    d.Put("clp/9.clp", 0, 0).Button(12, 100, 460).Button(11, 200, 468);
    d.Glyphs(0, "EXPERT", 150, 67, 25);
    const char* names[] = {"Ann", "Bartholomew Wes", "Chloe", "Dmitri", "Eve", "Farah", "Gus", "Hanna", "Ivo", "Jules"};
    for (int i = 0; i < 10; ++i) {
        // Names are cut to 14 characters, so "Bartholomew Wes" shows as "Bartholomew We". Scores
        // fall by 7321 from 98000 down to 32111 and are right-aligned at x = 330.
        d.Text(Face::MonoBold, 20, 18 + 5, 128 + 35 * i + 20, std::string(names[i]).substr(0, 14), 0x3131BA);
        d.Text(Face::MonoBold, 20, 18 + 312, 128 + 35 * i + 20, std::to_string(98000 - 7321 * i), 0x3131BA,
               Align::Right);
    }
    return d;
}

Screen Confirmation(const std::vector<ClipPlan>& clips, const std::string& first, const std::string& second) {
    Screen d(clips, 355, 315);
    d.Put("clp/13.clp", 0, 0).Button(8, 65, 200).Button(9, 205, 200);
    // Leading spaces count toward the width. "START NEW" has 9 glyphs and starts at (355 − 225) /
    // 2 = 65.
    d.Glyphs(0, first, (355 - int(first.size()) * 25) / 2, 70, 25);
    d.Glyphs(0, second, (355 - int(second.size()) * 25) / 2, 140, 25);
    return d;
}

Screen Help(const std::vector<ClipPlan>& clips) {
    Screen d(clips, 435, 565);
    d.Put("clp/8.clp", 0, 0).Put("clp/6.clp", (435 - 200) / 2, 150).Button(12, 150, 445);
    const char* lines[] = {"    Your goal is to score high by removing from the board as",
                           "many hearts  as possible.",
                           "    When the game starts, the board is filled with hearts of",
                           "different colors. Choose a heart of a certain color so that",
                           "there was at least one heart of the same color near it. Click",
                           "on this heart and it will burst and also blow up all its",
                           "neighbours of the same color. The remaining hearts shift",
                           "upwards or to the center to fill the gap if it is possible.",
                           "    The more hearts explode,  the more points you get. If you",
                           "shoot out all the hearts of some color,  your score doubles.",
                           "    The game ends when you burst all the hearts, or if there",
                           "are no pairs to explode.",
                           "    The points will grow in arithmetical progression - 10",
                           "points for the first heart from the group, 20 for the second..."};
    // Fourteen lines, 14 pixels apart from y = 252. Each line's leading spaces stand in for a
    // paragraph indent.
    for (int i = 0; i < 14; ++i) d.Text(Face::SansBold, 12, 15, 252 + 14 * i, lines[i], 0x3131BA);
    return d;
}

}  // namespace

// Writes one PNG per screen. It stops at the first file that fails, and files already written
// stay.
bool WriteMockups(const std::vector<ClipPlan>& clips, const std::string& folder, std::string& error) {
    Screen main = MainScreen(clips, false);
    Screen closing(clips, ScreenWidth, ScreenHeight);
    closing.Put("clp/35.clp", 0, 0).Button(30, 345, 520);
    const int links[8][3] = {{31, 13, 215},  {32, 100, 222}, {31, 680, 224}, {32, 595, 224},
                             {31, 13, 515},  {32, 105, 515}, {31, 677, 517}, {32, 593, 519}};
    for (const auto& l : links) closing.Button(l[0], l[1], l[2]);
    Screen intro(clips, 400, 400);
    // Without an intro clip, the strip is written with no frames blended into it.
    const ClipPlan* introClip = nullptr;
    for (const ClipPlan& c : clips)
        if (c.path == "clp/intro.clp") introClip = &c;
    Image introStrip(1200, 400);
    if (introClip) {
        const auto& frames = introClip->sequences[0];
        for (int k = 0; k < 3; ++k)
            introStrip.Blend(introClip->images[frames[(frames.size() - 1) * (k + 1) / 3].image].picture, 400 * k, 0);
    }
    // Each dialog shot copies main through Screen(main), so main stays unchanged for the next
    // shot.
    const std::pair<const char*, Image> shots[] = {
        {"main.png", main.Picture()},
        {"main_demo.png", MainScreen(clips, true).Picture()},
        {"options.png", Screen(main).Dialog(Options(clips), 112, 0).Picture()},
        {"result.png", Screen(main).Dialog(Result(clips), 277, 37).Picture()},
        {"top_ten.png", Screen(main).Dialog(TopTen(clips), 197, 0).Picture()},
        {"confirm_restart.png", Screen(main).Dialog(Confirmation(clips, "START NEW", "GAME ?"), 142, 82).Picture()},
        {"confirm_clear.png", Screen(main).Dialog(Confirmation(clips, "DELETE ALL", " RECORDS ?"), 142, 82).Picture()},
        {"help.png", Screen(main).Dialog(Help(clips), 117, 17).Picture()},
        {"closing.png", closing.Picture()},
        {"intro.png", introStrip},
    };
    for (const auto& [name, image] : shots)
        if (!WritePng(folder + "/" + name, image)) {
            error = "cannot write " + folder + "/" + name;
            return false;
        }
    return true;
}

}  // namespace rubello::assetgen
