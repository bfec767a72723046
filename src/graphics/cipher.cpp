// DES rounds with little-endian halves, written from the FIPS 46 tables, and the chaining mode.
#include "graphics/cipher.h"

#include <array>
#include <bit>
#include <climits>
#include <cstring>

#include "common/Random.h"

namespace rubello {

namespace {

// Tables of FIPS 46; bit positions count from 1, the most significant bit of the first byte.
constexpr uint8_t PermutedChoice1[56] = {
    57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
    35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
    46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t PermutedChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
    26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
    51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

constexpr uint8_t LeftShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

constexpr uint8_t Permutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                     2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t SBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,  0, 15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5,  3,  8,  4,  1,  14, 8,  13, 6, 2, 11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2,  4,  9,  1,  7,  5,  11, 3,  14, 10, 0, 6,  13},
    {15, 1,  8,  14, 6,  11, 3, 4,  9,  7,  2,  13, 12, 0, 5, 10, 3,  13, 4,  7,  15, 2,
     8,  14, 12, 0,  1,  10, 6, 9,  11, 5,  0,  14, 7,  11, 10, 4, 13, 1, 5,  8,  12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4,  2,  11, 6,  7,  12, 0,  5, 14, 9},
    {10, 0,  9,  14, 6,  3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,  13, 7,  0,  9,  3, 4,
     6,  10, 2,  8,  5,  14, 12, 11, 15, 1,  13, 6,  4,  9,  8,  15, 3,  0,  11, 1,  2, 12,
     5,  10, 14, 7,  1,  10, 13, 0,  6,  9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12},
    {7,  13, 14, 3,  0,  6,  9, 10, 1,  2, 8,  5,  11, 12, 4,  15, 13, 8,  11, 5,  6,  15,
     0,  3,  4,  7,  2,  12, 1, 10, 14, 9, 10, 6,  9,  0,  12, 11, 7,  13, 15, 1,  3,  14,
     5,  2,  8,  4,  3,  15, 0, 6,  10, 1, 13, 8,  9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5,  0,  15, 10, 3,  9,  8,  6,  4,  2,  1,  11, 10, 13, 7, 8,  15, 9,  12, 5,
     6,  3,  0,  14, 11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3},
    {12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11, 10, 15, 4,  2,  7,  12,
     9,  5,  6,  1,  13, 14, 0,  11, 3,  8,  9,  14, 15, 5,  2,  8,  12, 3,  7,  0,  4,  10,
     1,  13, 11, 6,  4,  3,  2,  12, 9,  5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13},
    {4,  11, 2,  14, 15, 0,  8,  13, 3,  12, 9,  7,  5,  10, 6,  1,  13, 0,  11, 7,  4,  9,
     1,  10, 14, 3,  5,  12, 2,  15, 8,  6,  1,  4,  11, 13, 12, 3,  7,  14, 10, 15, 6,  8,
     0,  5,  9,  2,  6,  11, 13, 8,  1,  4,  10, 7,  9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2,  8,  4,  6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,  1,  15, 13, 8,  10, 3,
     7,  4,  12, 5,  6,  11, 0,  14, 9,  2,  7,  11, 4,  1,  9,  12, 14, 2,  0,  6,  10, 13,
     15, 3,  5,  8,  2,  1,  14, 7,  4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11}};

// The round works on halves rotated right by 3 bits: then the 6-bit groups of the expansion E
// of groups 0, 2, 4, 6 lie at bits 24, 16, 8, 0 of the half, and those of groups 1, 3, 5, 7 at
// the same places after a further left rotation by 4, so every S-box input is one mask away.
constexpr int HalfRotation = 3;

// SpBoxes[j][x]: P applied to the output of S-box j for the 6-bit input x, placed at the box's
// four bits and rotated like the halves.
constexpr std::array<std::array<uint32_t, 64>, 8> MakeSpBoxes() {
    std::array<std::array<uint32_t, 64>, 8> boxes{};
    for (int j = 0; j < 8; ++j) {
        for (int x = 0; x < 64; ++x) {
            int row = ((x >> 4) & 2) | (x & 1);
            int column = (x >> 1) & 15;
            uint32_t value = static_cast<uint32_t>(SBoxes[j][row * 16 + column]) << (28 - 4 * j);
            uint32_t permuted = 0;
            for (int i = 0; i < 32; ++i) {
                permuted |= ((value >> (32 - Permutation[i])) & 1u) << (31 - i);
            }
            boxes[j][x] = std::rotr(permuted, HalfRotation);
        }
    }
    return boxes;
}

constexpr auto SpBoxes = MakeSpBoxes();

// Sixteen round keys, each split into the groups the round mixes in: [2i] holds the 6-bit
// groups 0, 2, 4, 6 of round i's 48 bits, [2i+1] the groups 1, 3, 5, 7.
using KeySchedule = std::array<uint32_t, 32>;

KeySchedule MakeKeySchedule(const uint8_t key[8]) {
    uint64_t keyBits = 0;
    for (int i = 0; i < 8; ++i) keyBits = (keyBits << 8) | key[i];
    uint32_t c = 0, d = 0;  // 28-bit halves, bit 1 of each as bit 27
    for (int i = 0; i < 28; ++i) {
        c = (c << 1) | static_cast<uint32_t>((keyBits >> (64 - PermutedChoice1[i])) & 1);
        d = (d << 1) | static_cast<uint32_t>((keyBits >> (64 - PermutedChoice1[i + 28])) & 1);
    }
    KeySchedule schedule{};
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < LeftShifts[round]; ++s) {
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        uint64_t cd = (static_cast<uint64_t>(c) << 28) | d;  // bit 1 as bit 55
        uint32_t groups[8] = {};
        for (int i = 0; i < 48; ++i) {
            uint32_t bit = static_cast<uint32_t>((cd >> (56 - PermutedChoice2[i])) & 1);
            groups[i / 6] |= bit << (5 - i % 6);
        }
        schedule[2 * static_cast<size_t>(round)] = groups[0] << 24 | groups[2] << 16 | groups[4] << 8 | groups[6];
        schedule[2 * static_cast<size_t>(round) + 1] = groups[1] << 24 | groups[3] << 16 | groups[5] << 8 | groups[7];
    }
    return schedule;
}

// The schedule of the last key used on this thread: clip loading deciphers hundreds of frames
// under one key.
struct CachedSchedule {
    uint8_t key[8] = {};
    bool valid = false;
    KeySchedule schedule{};
};

const KeySchedule& ScheduleFor(const char* key) {
    thread_local CachedSchedule cache;
    uint8_t bytes[8] = {};
    std::memcpy(bytes, key, strnlen(key, 8));
    if (!cache.valid || std::memcmp(bytes, cache.key, 8) != 0) {
        cache.schedule = MakeKeySchedule(bytes);
        std::memcpy(cache.key, bytes, 8);
        cache.valid = true;
    }
    return cache.schedule;
}

// Exchanges the bits of b under `mask` with the bits of a under mask << shift.
inline void SwapBits(uint32_t& a, uint32_t& b, int shift, uint32_t mask) {
    uint32_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
}

// IP on a block held as two big-endian words; leaves its 32-bit halves in standard order.
inline void InitialPermutation(uint32_t& left, uint32_t& right) {
    SwapBits(left, right, 4, 0x0F0F0F0F);
    SwapBits(left, right, 16, 0x0000FFFF);
    SwapBits(right, left, 2, 0x33333333);
    SwapBits(right, left, 8, 0x00FF00FF);
    SwapBits(left, right, 1, 0x55555555);
}

inline void FinalPermutation(uint32_t& left, uint32_t& right) {
    SwapBits(left, right, 1, 0x55555555);
    SwapBits(right, left, 8, 0x00FF00FF);
    SwapBits(right, left, 2, 0x33333333);
    SwapBits(left, right, 16, 0x0000FFFF);
    SwapBits(left, right, 4, 0x0F0F0F0F);
}

inline uint32_t RoundFunction(uint32_t half, uint32_t evenGroups, uint32_t oddGroups) {
    uint32_t u = half ^ evenGroups;
    uint32_t v = std::rotl(half, 4) ^ oddGroups;
    return SpBoxes[0][(u >> 24) & 63] ^ SpBoxes[2][(u >> 16) & 63] ^ SpBoxes[4][(u >> 8) & 63] ^
           SpBoxes[6][u & 63] ^ SpBoxes[1][(v >> 24) & 63] ^ SpBoxes[3][(v >> 16) & 63] ^
           SpBoxes[5][(v >> 8) & 63] ^ SpBoxes[7][v & 63];
}

// One block, as two big-endian words. The halves between IP and IP^-1 are taken as
// little-endian numbers (the byte swaps), which is what makes this cipher differ from DES.
template <bool Decrypt>
inline void CipherBlock(uint32_t& left, uint32_t& right, const KeySchedule& keys) {
    InitialPermutation(left, right);
    uint32_t a = std::rotr(__builtin_bswap32(left), HalfRotation);
    uint32_t b = std::rotr(__builtin_bswap32(right), HalfRotation);
    for (int i = 0; i < 16; i += 2) {
        int k1 = Decrypt ? 2 * (15 - i) : 2 * i;
        int k2 = Decrypt ? 2 * (14 - i) : 2 * (i + 1);
        a ^= RoundFunction(b, keys[k1], keys[k1 + 1]);
        b ^= RoundFunction(a, keys[k2], keys[k2 + 1]);
    }
    // The last round is not followed by an exchange: the output is (R16, L16).
    left = __builtin_bswap32(std::rotl(b, HalfRotation));
    right = __builtin_bswap32(std::rotl(a, HalfRotation));
    FinalPermutation(left, right);
}

inline uint32_t LoadBigEndian(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
           static_cast<uint32_t>(p[2]) << 8 | p[3];
}

inline void StoreBigEndian(uint32_t value, uint8_t* p) {
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

}  // namespace

int EncryptCbc(const uint8_t* plain, int n, uint8_t* out, int capacity, const char* key) {
    if (n < 0 || n > INT_MAX - 8 || key == nullptr || (plain == nullptr && n > 0)) return 0;
    int length = n - n % 8 + 8;
    if (capacity < length) return length;
    if (out == nullptr) return 0;
    const KeySchedule& keys = ScheduleFor(key);

    // `work` carries over between blocks: a short last block keeps the tail of the previous
    // cipher block (zeros when it is the first) below its count byte.
    uint8_t work[8] = {};
    uint32_t chainLeft = 0, chainRight = 0;
    auto encipherWork = [&](uint8_t* dest) {
        uint32_t left = LoadBigEndian(work) ^ chainLeft;
        uint32_t right = LoadBigEndian(work + 4) ^ chainRight;
        CipherBlock<false>(left, right, keys);
        chainLeft = left;
        chainRight = right;
        StoreBigEndian(left, work);
        StoreBigEndian(right, work + 4);
        std::memcpy(dest, work, 8);
    };
    for (int offset = 0; offset < n; offset += 8) {
        int count = n - offset < 8 ? n - offset : 8;
        std::memcpy(work, plain + offset, static_cast<size_t>(count));
        if (count < 8) work[7] = static_cast<uint8_t>(count);
        encipherWork(out + offset);
    }
    if (n % 8 == 0) {
        for (int i = 0; i < 7; ++i) work[i] = static_cast<uint8_t>(Random::Next() & 0xFF);
        work[7] = 0;
        encipherWork(out + length - 8);
    }
    return length;
}

int DecryptCbc(const uint8_t* cipher, int m, uint8_t* out, int capacity, const char* key) {
    if (m < 8) return 0;
    int rounded = m - m % 8;
    if (capacity < rounded || capacity <= 0) return rounded;
    if (cipher == nullptr || out == nullptr || key == nullptr) return 0;
    const KeySchedule& keys = ScheduleFor(key);

    uint32_t chainLeft = 0, chainRight = 0;
    for (int offset = 0; offset < rounded; offset += 8) {
        // Read the block before writing, so that `out` may be `cipher`.
        uint32_t cipherLeft = LoadBigEndian(cipher + offset);
        uint32_t cipherRight = LoadBigEndian(cipher + offset + 4);
        uint32_t left = cipherLeft, right = cipherRight;
        CipherBlock<true>(left, right, keys);
        StoreBigEndian(left ^ chainLeft, out + offset);
        StoreBigEndian(right ^ chainRight, out + offset + 4);
        chainLeft = cipherLeft;
        chainRight = cipherRight;
    }
    int length = rounded - 8 + static_cast<int8_t>(out[rounded - 1]);
    return length > rounded ? -1 : length;
}

}  // namespace rubello
