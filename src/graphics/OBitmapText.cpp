// Text and rectangles drawn into a surface with the current drawing styles.
#include <algorithm>

#include "graphics/FontCache.h"
#include "graphics/OBitmap.h"
#include "graphics/drawing_styles.h"

namespace rubello {

namespace {

// On/off run lengths of the styled one-pixel pens; the gaps take the background (white).
struct DashPattern {
    int runs[6];
    int count;
};

const DashPattern* PatternFor(int style) {
    static const DashPattern dash{{18, 6}, 2}, dot{{3, 3}, 2}, dashDot{{9, 6, 3, 6}, 4},
        dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
    case PenStyle::Dash: return &dash;
    case PenStyle::Dot: return &dot;
    case PenStyle::DashDot: return &dashDot;
    case PenStyle::DashDotDot: return &dashDotDot;
    default: return nullptr;
    }
}

bool OnPattern(const DashPattern& p, int step) {
    int period = 0;
    for (int i = 0; i < p.count; ++i) period += p.runs[i];
    step %= period;
    for (int i = 0; i < p.count; ++i) {
        if (step < p.runs[i]) return i % 2 == 0;
        step -= p.runs[i];
    }
    return false;
}

bool HatchAt(int hatch, int x, int y) {
    const int u = x & 7, v = y & 7;
    switch (hatch) {
    case BrushStyle::Vertical: return u == 0;
    case BrushStyle::ForwardDiagonal: return u == v;
    case BrushStyle::BackwardDiagonal: return u == 7 - v;
    case BrushStyle::Cross: return u == 0 || v == 0;
    case BrushStyle::DiagonalCross: return u == v || u == 7 - v;
    default: return true;
    }
}

}  // namespace

void OBitmap::DrawText(std::string_view text, int x, int y) {
    if (!HasPixels()) return;
    FontCache::Instance().Render(currentFont, text, *this, x, y);
}

bool OBitmap::MeasureText(std::string_view text, int& w, int& h) {
    if (!HasPixels()) return false;
    return FontCache::Instance().Measure(currentFont, text, w, h);
}

void OBitmap::DrawRectangle(int x, int y, int w, int h) {
    if (!HasPixels() || w <= 0 || h <= 0) return;
    const PenStyle pen = currentPen;
    const BrushStyle brush = currentBrush;
    const int right = x + w, bottom = y + h;  // exclusive
    const bool outlined = pen.style != PenStyle::Null;
    // Without an outline the filled area is one pixel smaller on the right and at the bottom.
    const Rect inner = outlined ? Rect{x + 1, y + 1, right - 1, bottom - 1} : Rect{x, y, right - 1, bottom - 1};
    const Rect clip = Rect{0, 0, Width(), Height()}.Intersection(inner);
    for (int py = clip.top; py < clip.bottom; ++py)
        for (int px = clip.left; px < clip.right; ++px)
            SetPixel(px, py, HatchAt(brush.hatch, px, py) ? brush.colour : 0xFFFFFF);
    if (!outlined) return;

    const int width = std::max(pen.width, 1);
    const DashPattern* dashes = width == 1 ? PatternFor(pen.style) : nullptr;
    if (dashes) {
        // Walk the outline clockwise from the top-left corner.
        int step = 0;
        auto plot = [&](int px, int py) { SetPixel(px, py, OnPattern(*dashes, step++) ? pen.colour : 0xFFFFFF); };
        for (int px = x; px < right - 1; ++px) plot(px, y);
        for (int py = y; py < bottom - 1; ++py) plot(right - 1, py);
        for (int px = right - 1; px > x; --px) plot(px, bottom - 1);
        for (int py = bottom - 1; py > y; --py) plot(x, py);
        return;
    }
    // Solid pens: a band `width` pixels wide centred on the outline, or inside it for the
    // inside-frame style.
    const int outside = pen.style == PenStyle::InsideFrame ? 0 : width / 2;
    const Rect outer{x - outside, y - outside, right + outside, bottom + outside};
    const Rect hole{outer.left + width, outer.top + width, outer.right - width, outer.bottom - width};
    const Rect area = Rect{0, 0, Width(), Height()}.Intersection(outer);
    for (int py = area.top; py < area.bottom; ++py)
        for (int px = area.left; px < area.right; ++px)
            if (!hole.Contains(px, py)) SetPixel(px, py, pen.colour);
}

}  // namespace rubello
