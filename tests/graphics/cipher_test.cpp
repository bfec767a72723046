// The block cipher in chaining mode and the CRC: fixed vectors, the length rule, and agreement
// with OpenSSL's DES through the bit permutation that relates the two.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "common/Random.h"
#include "graphics/cipher.h"
#include "graphics/crc32.h"

using namespace rubello;

namespace {

constexpr char Key[] = "RbTest42";

using Block = std::array<uint8_t, 8>;

// IP of DES, bit positions counted from 1 at the most significant bit of the first byte.
constexpr int InitialPermutation[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                        62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                        57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                        61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};

int GetBit(const Block& b, int position) { return (b[(position - 1) / 8] >> (7 - (position - 1) % 8)) & 1; }
void SetBit(Block& b, int position, int bit) {
    if (bit) b[(position - 1) / 8] |= static_cast<uint8_t>(0x80 >> ((position - 1) % 8));
}

// T = IP^-1 . (byte order reversed within each half) . IP
Block T(const Block& x) {
    Block permuted{};
    for (int i = 0; i < 64; ++i) SetBit(permuted, i + 1, GetBit(x, InitialPermutation[i]));
    Block swapped{};
    for (int i = 0; i < 8; ++i) swapped[i] = permuted[(i / 4) * 4 + 3 - i % 4];
    Block out{};
    for (int i = 0; i < 64; ++i) SetBit(out, InitialPermutation[i], GetBit(swapped, i + 1));
    return out;
}

Block OpenSslDes(const Block& in, const char* key, bool encrypt) {
    DES_cblock keyBlock;
    std::memcpy(keyBlock, key, 8);
    DES_key_schedule schedule;
    DES_set_key_unchecked(&keyBlock, &schedule);
    DES_cblock input, output;
    std::memcpy(input, in.data(), 8);
    DES_ecb_encrypt(&input, &output, &schedule, encrypt ? DES_ENCRYPT : DES_DECRYPT);
    Block out;
    std::memcpy(out.data(), output, 8);
    return out;
}

Block Xor(const Block& a, const Block& b) {
    Block out;
    for (int i = 0; i < 8; ++i) out[i] = a[i] ^ b[i];
    return out;
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<uint8_t> Sequence(int n) {
    std::vector<uint8_t> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(i * 37 + 11);
    return bytes;
}

std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& plain, const char* key = Key) {
    std::vector<uint8_t> out(plain.size() + 8);
    int length = EncryptCbc(plain.data(), static_cast<int>(plain.size()), out.data(),
                            static_cast<int>(out.size()), key);
    out.resize(static_cast<size_t>(length));
    return out;
}

}  // namespace

TEST(CipherTest, MatchesOpenSslDesThroughPermutationT) {
    const char* keys[] = {Key, "\x01\x23\x45\x67\x89\xAB\xCD\xEF", "\xFE\xFE\xFE\xFE\xFE\xFE\xFE\xFE"};
    for (const char* key : keys) {
        std::vector<uint8_t> plain(64);
        for (auto& b : plain) b = static_cast<uint8_t>(Random::Next());
        std::vector<uint8_t> cipher = Encrypt(plain, key);
        ASSERT_EQ(cipher.size(), 72u);

        Block chain{};
        for (size_t offset = 0; offset < plain.size(); offset += 8) {
            Block p, c;
            std::memcpy(p.data(), &plain[offset], 8);
            std::memcpy(c.data(), &cipher[offset], 8);
            EXPECT_EQ(c, T(OpenSslDes(T(Xor(p, chain)), key, true))) << "block at " << offset;
            EXPECT_EQ(Xor(T(OpenSslDes(T(c), key, false)), chain), p) << "block at " << offset;
            chain = c;
        }
    }
}

TEST(CipherTest, FixedVectors) {
    struct Case {
        const char* key;
        std::vector<uint8_t> plain;
        std::vector<uint8_t> cipher;
    };
    const Case cases[] = {
        // The classic DES example block; the cipher's half order makes the result differ.
        {"\x13\x34\x57\x79\x9B\xBC\xDF\xF1",
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
         {0xAA, 0xB8, 0x40, 0x8C, 0x1E, 0xB3, 0xAB, 0x9E}},
        // The lowest bit of every key byte is ignored.
        {"\x12\x35\x56\x78\x9A\xBD\xDE\xF0",
         {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
         {0xAA, 0xB8, 0x40, 0x8C, 0x1E, 0xB3, 0xAB, 0x9E}},
        // 15 bytes: no filler block, so the whole cipher text is fixed.
        {Key, Bytes("Hello, Rubello!"),
         {0x7F, 0x81, 0x7F, 0xEB, 0x15, 0xA1, 0xC6, 0xDF, 0x59, 0xDB, 0xED, 0x31, 0x2D, 0x3C, 0xE8, 0x0B}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> cipher = Encrypt(c.plain, c.key);
        ASSERT_GE(cipher.size(), c.cipher.size());
        EXPECT_EQ(std::vector<uint8_t>(cipher.begin(), cipher.begin() + static_cast<long>(c.cipher.size())), c.cipher);
    }
    // A key shorter than 8 characters is padded with zero bytes.
    EXPECT_EQ(Encrypt(Bytes("abcdefg"), "abc"), Encrypt(Bytes("abcdefg"), "abc\0\0\0\0\0"));
}

TEST(CipherTest, LengthRuleAndRoundTrip) {
    for (int n : {0, 1, 5, 7, 8, 9, 15, 16, 17, 64, 1000}) {
        SCOPED_TRACE(n);
        std::vector<uint8_t> plain = Sequence(n);
        std::vector<uint8_t> cipher = Encrypt(plain);
        ASSERT_EQ(static_cast<int>(cipher.size()), n - n % 8 + 8);

        std::vector<uint8_t> out(cipher.size() + 8, 0xCC);
        int length = DecryptCbc(cipher.data(), static_cast<int>(cipher.size()), out.data(),
                                static_cast<int>(out.size()), Key);
        ASSERT_EQ(length, n);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin()));
        // The last deciphered block ends with the count of plain bytes it holds (0: filler block).
        EXPECT_EQ(out[cipher.size() - 1], n % 8);

        // Deciphering in place gives the same.
        std::vector<uint8_t> inPlace = cipher;
        EXPECT_EQ(DecryptCbc(inPlace.data(), static_cast<int>(inPlace.size()), inPlace.data(),
                             static_cast<int>(inPlace.size()), Key), n);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), inPlace.begin()));
    }
}

TEST(CipherTest, ShortLastBlockKeepsTailOfPreviousCipherBlock) {
    std::vector<uint8_t> plain = Sequence(13);
    std::vector<uint8_t> cipher = Encrypt(plain);
    ASSERT_EQ(cipher.size(), 16u);
    std::vector<uint8_t> out(24);
    ASSERT_EQ(DecryptCbc(cipher.data(), 16, out.data(), 24, Key), 13);
    // Last plain block: 5 plain bytes, bytes 5 and 6 of the first cipher block, the count 5.
    EXPECT_EQ(out[13], cipher[5]);
    EXPECT_EQ(out[14], cipher[6]);
    EXPECT_EQ(out[15], 5);
    // A first block that is also the last is padded with zeros.
    std::vector<uint8_t> single = Encrypt(Sequence(3));
    ASSERT_EQ(DecryptCbc(single.data(), 8, out.data(), 24, Key), 3);
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 3, out.begin() + 8), (std::vector<uint8_t>{0, 0, 0, 0, 3}));
}

TEST(CipherTest, FillerBlockVariesButDecryptsAlike) {
    std::vector<uint8_t> plain = Sequence(16);
    std::vector<uint8_t> first = Encrypt(plain);
    std::vector<uint8_t> second = Encrypt(plain);
    ASSERT_EQ(first.size(), 24u);
    EXPECT_TRUE(std::equal(first.begin(), first.begin() + 16, second.begin()));
    EXPECT_NE(first, second);
    for (const auto& cipher : {first, second}) {
        std::vector<uint8_t> out(32);
        EXPECT_EQ(DecryptCbc(cipher.data(), 24, out.data(), 32, Key), 16);
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin()));
    }
}

TEST(CipherTest, SmallCapacityWritesNothingAndReportsTheLength) {
    std::vector<uint8_t> plain = Sequence(13);
    std::vector<uint8_t> out(16, 0xCC);
    EXPECT_EQ(EncryptCbc(plain.data(), 13, out.data(), 15, Key), 16);
    EXPECT_EQ(out, std::vector<uint8_t>(16, 0xCC));
    EXPECT_EQ(EncryptCbc(plain.data(), 13, out.data(), 16, Key), 16);

    std::vector<uint8_t> cipher = out;
    std::vector<uint8_t> plainOut(20, 0xCC);
    // 19 cipher bytes: the 16 of whole blocks are deciphered, the rest is ignored.
    cipher.resize(19, 0x55);
    for (int capacity : {15, 0, -8}) {
        EXPECT_EQ(DecryptCbc(cipher.data(), 19, plainOut.data(), capacity, Key), 16);
        EXPECT_EQ(plainOut, std::vector<uint8_t>(20, 0xCC));
    }
    EXPECT_EQ(DecryptCbc(cipher.data(), 19, plainOut.data(), 16, Key), 13);
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), plainOut.begin()));

    // Fewer than 8 cipher bytes decipher to nothing.
    for (int m : {7, 1, 0, -5}) EXPECT_EQ(DecryptCbc(cipher.data(), m, plainOut.data(), 20, Key), 0);
    EXPECT_EQ(EncryptCbc(plain.data(), -1, out.data(), 16, Key), 0);
}

TEST(CipherTest, LengthByteOutOfRange) {
    // Two whole blocks whose last plain byte is chosen: r = 16, length = 8 + (signed) byte.
    struct Case {
        uint8_t lastByte;
        int expected;
    };
    for (Case c : {Case{0, 8}, Case{8, 16}, Case{9, -1}, Case{100, -1}, Case{0x7F, -1}, Case{0xF8, 0},
                   Case{0xF0, -8}, Case{0x80, -120}}) {
        SCOPED_TRACE(static_cast<int>(c.lastByte));
        std::vector<uint8_t> plain = Sequence(16);
        plain[15] = c.lastByte;
        std::vector<uint8_t> cipher = Encrypt(plain);
        std::vector<uint8_t> out(24);
        EXPECT_EQ(DecryptCbc(cipher.data(), 16, out.data(), 24, Key), c.expected);
    }
}

TEST(Crc32Test, KnownValues) {
    struct Case {
        std::string text;
        uint32_t crc;
    };
    std::string ramp;
    for (int i = 0; i < 1024; ++i) ramp += static_cast<char>(i & 0xFF);
    for (const Case& c : {Case{"", 0}, Case{"123456789", 0xFC891918},
                          Case{"The quick brown fox jumps over the lazy dog", 0x459DEE61}, Case{ramp, 0xE5A3C1EC}}) {
        EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size()), c.crc) << c.text.size();
    }
}
