// Vector forms of the two hottest compositing rows, 16 pixels (48 bytes) per step.
#include "graphics/simd_rows.h"

#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include <cstring>

// Enables the instructions per function, so the file builds without global flags; these functions
// may run only where HaveSimdRows is true.
#define RUBELLO_SIMD __attribute__((target("sse4.1,ssse3")))

namespace rubello {

namespace {

// Byte index patterns that spread 16 per-pixel values over the 48 bytes of 16 pixels.
RUBELLO_SIMD inline __m128i SpreadIndex(int part) {
    // Pixel j occupies bytes 3j to 3j+2, so each row names the pixel whose value lands in each
    // byte: byte 16, the start of part 1, is the second byte of pixel 5.
    alignas(16) static const int8_t index[3][16] = {
        {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
        {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
        {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15}};
    return _mm_load_si128(reinterpret_cast<const __m128i*>(index[part]));
}

// 0xFF in every byte whose bit is set in `bits` (bit i for byte i).
RUBELLO_SIMD inline __m128i ExpandBits(uint32_t bits) {
    const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const __m128i select = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    // Lanes 0 to 7 take the low byte of bits and lanes 8 to 15 the next byte; each lane then tests
    // its own bit, so bits 0x0005 sets bytes 0 and 2.
    const __m128i v = _mm_shuffle_epi8(_mm_cvtsi32_si128(static_cast<int>(bits)), spread);
    return _mm_cmpeq_epi8(_mm_and_si128(v, select), select);
}

// (s * (256 - q) + d * q) >> 8 per byte, which equals s + ((d - s) * q >> 8) rounded down.
RUBELLO_SIMD inline __m128i BlendBytes(__m128i s, __m128i d, __m128i q) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(256);
    // Worked in 16-bit lanes: the two weights add to 256, so the sum is at most 255 x 256 = 65280,
    // which fits and shifts back below 256.
    auto half = [&](__m128i s16, __m128i d16, __m128i q16) {
        return _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(s16, _mm_sub_epi16(full, q16)), _mm_mullo_epi16(d16, q16)), 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(q, zero));
    const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(q, zero));
    return _mm_packus_epi16(lo, hi);
}

}  // namespace

bool HaveSimdRows() {
    static const bool have = __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("ssse3");
    return have;
}

RUBELLO_SIMD int CopyKeyedRowSimd(const uint8_t* s, uint8_t* d, int n, int key) {
    alignas(16) uint8_t pattern[48];
    // The key's bytes, least significant first, repeat over 48 bytes so that each of the three
    // loads lines up with its chunk: key 0x123456 gives 56 34 12 56 34 12 and so on.
    for (int i = 0; i < 48; ++i) pattern[i] = static_cast<uint8_t>(key >> (8 * (i % 3)));
    const __m128i k0 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern));
    const __m128i k1 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 16));
    const __m128i k2 = _mm_load_si128(reinterpret_cast<const __m128i*>(pattern + 32));
    constexpr uint64_t PixelStarts = 0x249249249249ull;  // bit 3j for pixels j = 0..15
    int i = 0;
    for (; i + 16 <= n; i += 16, s += 48, d += 48) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        const uint64_t eq = static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, k0))) |
                            static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(b, k1))) << 16 |
                            static_cast<uint64_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(c, k2))) << 32;
        // A bit at 3j survives only when all three bytes of pixel j match; masking with
        // PixelStarts drops runs of three matches that straddle two pixels.
        const uint64_t keyed = eq & (eq >> 1) & (eq >> 2) & PixelStarts;
        // Every pixel is the key, so the destination is left as it is.
        if (keyed == PixelStarts) continue;
        __m128i* out = reinterpret_cast<__m128i*>(d);
        if (keyed == 0) {
            _mm_storeu_si128(out, a);
            _mm_storeu_si128(out + 1, b);
            _mm_storeu_si128(out + 2, c);
            continue;
        }
        // Each keyed pixel start spreads to its three bytes, and blendv takes the destination
        // there and the source everywhere else.
        const uint64_t keep = keyed | keyed << 1 | keyed << 2;  // bytes of key pixels
        _mm_storeu_si128(out, _mm_blendv_epi8(a, _mm_loadu_si128(out), ExpandBits(keep & 0xFFFF)));
        _mm_storeu_si128(out + 1, _mm_blendv_epi8(b, _mm_loadu_si128(out + 1), ExpandBits((keep >> 16) & 0xFFFF)));
        _mm_storeu_si128(out + 2, _mm_blendv_epi8(c, _mm_loadu_si128(out + 2), ExpandBits((keep >> 32) & 0xFFFF)));
    }
    // Pixels past the last whole group of 16 are left to the caller; a row shorter than 16 returns
    // 0.
    return i;
}

RUBELLO_SIMD int MaskedRowSimd(const uint8_t* s, const uint8_t* m, uint8_t* d, int n, int level) {
    const __m128i allOnes = _mm_set1_epi8(-1);
    const __m128i raise = _mm_set1_epi8(static_cast<char>(level));
    int i = 0;
    for (; i + 16 <= n; i += 16, s += 48, d += 48, m += 16) {
        // A saturating add, so q = min(m + level, 255) with no wrap: m 250 at level 10 gives 255.
        const __m128i mask = _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(m)), raise);
        if (_mm_testc_si128(mask, allOnes)) continue;  // all 255: nothing shows
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + 32));
        __m128i* out = reinterpret_cast<__m128i*>(d);
        if (_mm_testz_si128(mask, mask)) {  // all 0: a copy
            _mm_storeu_si128(out, a);
            _mm_storeu_si128(out + 1, b);
            _mm_storeu_si128(out + 2, c);
            continue;
        }
        const __m128i src[3] = {a, b, c};
        for (int part = 0; part < 3; ++part) {
            const __m128i q = _mm_shuffle_epi8(mask, SpreadIndex(part));
            const __m128i dst = _mm_loadu_si128(out + part);
            const __m128i blended = BlendBytes(src[part], dst, q);
            // A q of 255 must keep the destination exactly, which the blend alone does not: s 0, d
            // 255, q 255 gives 65025 >> 8 = 254. A q of 0 needs no such case, since s x 256 >> 8
            // is s.
            _mm_storeu_si128(out + part, _mm_blendv_epi8(blended, dst, _mm_cmpeq_epi8(q, allOnes)));
        }
    }
    return i;
}

RUBELLO_SIMD void MaskedShortRowSimd(const uint8_t* s, const uint8_t* m, uint8_t* d, int n, int level) {
    // Zeroed so that the bytes past the row hold defined values.
    alignas(16) uint8_t source[48] = {};
    alignas(16) uint8_t target[48] = {};
    alignas(16) uint8_t mask[16];
    std::memset(mask, 255, sizeof mask);  // the padding is skipped
    // n must stay below 16: the scratch holds 16 pixels, and only n of them are read from the row
    // or written back to it.
    std::memcpy(source, s, static_cast<size_t>(n) * 3);
    std::memcpy(target, d, static_cast<size_t>(n) * 3);
    std::memcpy(mask, m, static_cast<size_t>(n));
    MaskedRowSimd(source, mask, target, 16, level);
    std::memcpy(d, target, static_cast<size_t>(n) * 3);
}

}  // namespace rubello

#else

namespace rubello {

// Off x86, HaveSimdRows is false and the row functions report no pixels handled, so the callers'
// plain loops do all the work.
bool HaveSimdRows() { return false; }
int CopyKeyedRowSimd(const uint8_t*, uint8_t*, int, int) { return 0; }
int MaskedRowSimd(const uint8_t*, const uint8_t*, uint8_t*, int, int) { return 0; }
void MaskedShortRowSimd(const uint8_t*, const uint8_t*, uint8_t*, int, int) {}

}  // namespace rubello

#endif
