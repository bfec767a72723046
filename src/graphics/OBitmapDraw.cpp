// Compositing of one surface onto another: colour keys, uniform levels, masks, silhouettes
// and sub-pixel placement, exact to the bit.
#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/OBitmap.h"
#include "graphics/simd_rows.h"

namespace rubello {

namespace {

// The part of a source drawn at offset (x, y): source columns/rows sx0..sx1, sy0..sy1 and the
// destination columns/rows dx0..dx1, dy0..dy1 they land on (all inclusive).
struct Span {
    // Only the destination range is stored; the source column and row of any destination pixel are
    // found again by subtracting the draw offset, so a source rectangle ends up folded into these
    // four bounds.
    int dx0, dx1, dy0, dy1;
};

// Starts from the whole source, narrows it to `rect` (left and top raised to 0, exclusive right
// and bottom made inclusive), shifts it by (x, y) and clips it to the destination. Example: a
// 10-wide source at x = -3 on a 100-wide destination gives source columns 0..9, destination
// columns max(-3, 0) = 0 to min(6, 99) = 6, so the caller draws 7 pixels starting at source column
// 3.
bool ClipSpan(const OBitmapData& src, const OBitmapData& dst, int x, int y,
              const std::optional<Rect>& rect, Span& span) {
    int sx0 = 0, sy0 = 0, sx1 = src.width - 1, sy1 = src.height - 1;
    if (rect) {
        sx0 = std::max(rect->left, 0);
        sy0 = std::max(rect->top, 0);
        // The subtraction is done in 64 bits so that a right or bottom of INT_MIN cannot overflow.
        sx1 = static_cast<int>(std::min<int64_t>(sx1, int64_t{rect->right} - 1));
        sy1 = static_cast<int>(std::min<int64_t>(sy1, int64_t{rect->bottom} - 1));
    }
    // An empty or inverted rectangle, or one lying wholly past the source, draws nothing.
    if (sx0 > sx1 || sy0 > sy1) return false;
    span.dx0 = std::max(sx0 + x, 0);
    span.dx1 = std::min(sx1 + x, dst.width - 1);
    span.dy0 = std::max(sy0 + y, 0);
    span.dy1 = std::min(sy1 + y, dst.height - 1);
    return span.dx0 <= span.dx1 && span.dy0 <= span.dy1;
}

// Packs the three bytes with the first one lowest; colour keys are compared against this 24-bit
// value, and Draw splits its fill colour in the same order.
inline int PixelValue(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16); }

// s + ((d - s) * q) / 256 with the shift rounding towards minus infinity, kept to 8 bits.
inline uint8_t Blend(int s, int d, int q) { return static_cast<uint8_t>(s + (((d - s) * q) >> 8)); }

// A weight of 0 leaves the source colour and 256 would leave the destination. Example: s = 200, d
// = 100, q = 128 gives (-100 * 128) >> 8 = -50, so the result is 150.
inline void BlendPixel(const uint8_t* s, uint8_t* d, int q) {
    d[0] = Blend(s[0], d[0], q);
    d[1] = Blend(s[1], d[1], q);
    d[2] = Blend(s[2], d[2], q);
}

// Copies every pixel that is not the key, in runs.
void CopyKeyedRow(const uint8_t* s, uint8_t* d, int n, int key, bool simd) {
    // A key outside 24 bits cannot match any pixel, so the whole row is copied at once.
    if (key < 0 || key > 0xFFFFFF) {
        std::memcpy(d, s, static_cast<size_t>(n) * 3);
        return;
    }
    // The SIMD helper's return value is the index where the scalar loop picks up, so it may hand
    // over any tail it did not finish.
    int i = simd ? CopyKeyedRowSimd(s, d, n, key) : 0;
    // Alternates between a run of non-key pixels, copied with one memcpy, and a run of key pixels,
    // which are skipped and leave the destination untouched there.
    while (i < n) {
        const int start = i;
        while (i < n && PixelValue(s + PixelOffset(i)) != key) ++i;
        if (i > start) std::memcpy(d + PixelOffset(start), s + PixelOffset(start), static_cast<size_t>(i - start) * 3);
        while (i < n && PixelValue(s + PixelOffset(i)) == key) ++i;
    }
}

// Each non-key pixel moves q/256 of the way from the source towards the destination, so a larger
// level shows less of the source.
void BlendKeyedRow(const uint8_t* s, uint8_t* d, int n, int key, int q) {
    for (int i = 0; i < n; ++i, s += 3, d += 3) {
        if (PixelValue(s) != key) BlendPixel(s, d, q);
    }
}

// Every non-key pixel is painted in the flat fill colour, which keeps the source's shape but not
// its colours.
void SilhouetteRow(const uint8_t* s, uint8_t* d, int n, int key, const uint8_t fill[3]) {
    for (int i = 0; i < n; ++i, s += 3, d += 3) {
        if (PixelValue(s) != key) std::memcpy(d, fill, 3);
    }
}

// Mask bytes raised by the level: 0 copy, 255 and above skip, anything between blends; runs of
// the first two are common.
void MaskedRow(const uint8_t* s, const uint8_t* m, uint8_t* d, int n, int level, bool simd) {
    // Levels below 255 still leave some mask bytes under 255, so the row has to be walked.
    if (level >= 255) return;  // every mask byte reaches 255: nothing shows
    // Negative levels never take the SIMD path and are handled by the scalar loop below.
    if (simd && level >= 0) {
        const int done = MaskedRowSimd(s, m, d, n, level);
        // Whatever the wide pass left at the end of the row goes to the short-row helper.
        if (done < n) MaskedShortRowSimd(s + PixelOffset(done), m + done, d + PixelOffset(done), n - done, level);
        return;
    }
    // With a level, the weight is the mask byte plus the level. Example: level 100 and mask 100
    // give q = 200, a blend 200/256 of the way towards the destination. A mask byte of 155 or more
    // reaches 255 and is skipped.
    if (level != 0) {
        for (int i = 0; i < n; ++i, s += 3, d += 3) {
            const int q = m[i] + level;
            if (q == 0) std::memcpy(d, s, 3);
            else if (q < 255) BlendPixel(s, d, q);
        }
        return;
    }
    // At level 0 the mask byte is the weight itself, so long runs of 0 (copy) and 255 (skip) are
    // found and handled in bulk.
    int i = 0;
    while (i < n) {
        const int start = i;
        while (i < n && m[i] == 0) ++i;
        if (i > start) std::memcpy(d + PixelOffset(start), s + PixelOffset(start), static_cast<size_t>(i - start) * 3);
        while (i < n && m[i] == 255) ++i;
        // This stops at any 0 or 255 so that the outer loop can start a new copy or skip run.
        while (i < n && m[i] != 0 && m[i] != 255) {
            BlendPixel(s + PixelOffset(i), d + PixelOffset(i), m[i]);
            ++i;
        }
    }
}

}  // namespace

void OBitmap::Draw(const OBitmap* source, int x, int y, std::optional<Rect> sourceRect) {
    if (!source || !HasPixels() || !source->HasPixels()) return;
    const OBitmapData& src = *source->data;
    const OBitmapData& dst = *data;
    // An offset beyond the right or bottom edge shows nothing. Negative offsets are left to
    // ClipSpan.
    if (x >= dst.width || y >= dst.height) return;
    Span span;
    if (!ClipSpan(src, dst, x, y, sourceRect, span)) return;

    // `n` is the clipped width in pixels, and `sx` is the source column that lands on the first
    // destination column.
    const int n = span.dx1 - span.dx0 + 1;
    const int sx = span.dx0 - x;
    const int key = source->colourKey;
    const int srcLevel = source->level;
    uint8_t fill[3] = {static_cast<uint8_t>(fillColour), static_cast<uint8_t>(fillColour >> 8),
                       static_cast<uint8_t>(fillColour >> 16)};
    // Checked once per draw rather than once per row.
    const bool simd = HaveSimdRows();
    for (int dy = span.dy0; dy <= span.dy1; ++dy) {
        const int sy = dy - y;
        const uint8_t* s = src.Row(sy) + PixelOffset(sx);
        uint8_t* d = dst.Row(dy) + PixelOffset(span.dx0);
        // The mode is chosen in this order: an alpha mask wins over key and level; otherwise level
        // 0 gives a keyed copy, other levels below 256 a keyed blend, and 256 or more a silhouette
        // in the fill colour.
        if (src.alphaMask) {
            // The mask holds one byte per pixel, and its rows are `width` bytes apart.
            MaskedRow(s, src.alphaMask.get() + static_cast<size_t>(sy) * src.width + sx, d, n, srcLevel, simd);
        } else if (srcLevel == 0) {
            CopyKeyedRow(s, d, n, key, simd);
        } else if (srcLevel < 256) {
            BlendKeyedRow(s, d, n, key, srcLevel);
        } else {
            SilhouetteRow(s, d, n, key, fill);
        }
    }
}

// Only sources that have an alpha mask are drawn; the mask is mixed together with the colours.
void OBitmap::DrawSubpixel(const OBitmap* source, double x, double y, std::optional<Rect> sourceRect) {
    if (!source || !source->data->alphaMask || !HasPixels() || !source->HasPixels()) return;
    const OBitmapData& src = *source->data;
    const OBitmapData& dst = *data;
    // Positions this far off the surface show nothing (and would not fit an int).
    constexpr double Far = INT_MAX / 2;
    // Written with negation so that a NaN coordinate fails the test and returns.
    if (!(x < dst.width) || !(y < dst.height) || x < -Far || y < -Far) return;
    // Rounds the position down towards minus infinity. Example: x = -2.5 gives ix = -3 and fx =
    // 0.5. A whole negative x such as -3 gives ix = -4 and fx = 1.
    const int ix = static_cast<int>(x < 0 ? x - 1 : x);
    const int iy = static_cast<int>(y < 0 ? y - 1 : y);
    const double fx = x - ix;
    const double fy = y - iy;
    Span span;
    if (!ClipSpan(src, dst, ix, iy, sourceRect, span)) return;

    // These are bilinear weights out of 256, with w1 and w3 on column c0 and w2 and w4 on column
    // c0 + 1. Example: fx = 0.25, fy = 0 gives w1 = 64, w2 = 192 and w3 = w4 = 0. Truncation can
    // leave the total just under 256.
    const int w1 = static_cast<int>(fx * (1 - fy) * 256);
    const int w2 = static_cast<int>((1 - fx) * (1 - fy) * 256);
    const int w3 = static_cast<int>(fx * fy * 256);
    const int w4 = static_cast<int>((1 - fx) * fy * 256);
    const int srcLevel = source->level;
    const uint8_t* mask = src.alphaMask.get();

    for (int dy = span.dy0; dy <= span.dy1; ++dy) {
        // Samples come from source rows r0 (S1, S2) and r0 - 1 (S3, S4); the row above the
        // first and the column after the last read as black, fully transparent.
        const int r0 = dy - iy;
        const uint8_t* rowA = src.Row(r0);
        const uint8_t* maskA = mask + static_cast<size_t>(r0) * src.width;
        // Without a row above, the upper samples add nothing to the colour and count as mask 255.
        const bool hasAbove = r0 > 0;
        const uint8_t* rowB = hasAbove ? src.Row(r0 - 1) : nullptr;
        const uint8_t* maskB = hasAbove ? maskA - src.width : nullptr;
        uint8_t* d = dst.Row(dy) + PixelOffset(span.dx0);
        for (int dx = span.dx0; dx <= span.dx1; ++dx, d += 3) {
            const int c0 = dx - ix;
            // The last source column has no right-hand neighbour, so its missing sample is treated
            // the same way.
            const bool hasRight = c0 + 1 < src.width;
            const uint8_t* p1 = rowA + PixelOffset(c0);
            int maskSum = w1 * maskA[c0];
            int b = w1 * p1[0], g = w1 * p1[1], r = w1 * p1[2];
            if (hasRight) {
                maskSum += w2 * maskA[c0 + 1];
                b += w2 * p1[3];
                g += w2 * p1[4];
                r += w2 * p1[5];
            } else {
                maskSum += w2 * 255;
            }
            if (hasAbove) {
                const uint8_t* p3 = rowB + PixelOffset(c0);
                maskSum += w3 * maskB[c0];
                b += w3 * p3[0];
                g += w3 * p3[1];
                r += w3 * p3[2];
                if (hasRight) {
                    maskSum += w4 * maskB[c0 + 1];
                    b += w4 * p3[3];
                    g += w4 * p3[4];
                    r += w4 * p3[5];
                } else {
                    maskSum += w4 * 255;
                }
            } else {
                maskSum += (w3 + w4) * 255;
            }
            // The mixed mask plus the level follows the same rule as MaskedRow: 0 copies the mixed
            // colour, 255 or more skips, and anything between blends. Four samples of mask 255
            // with weights summing to 256 give 255, so the pixel is skipped.
            const int q = ((maskSum / 256) & 0xFF) + srcLevel;
            const uint8_t c[3] = {static_cast<uint8_t>(b / 256), static_cast<uint8_t>(g / 256),
                                  static_cast<uint8_t>(r / 256)};
            if (q == 0) std::memcpy(d, c, 3);
            else if (q < 255) BlendPixel(c, d, q);
        }
    }
}

}  // namespace rubello
