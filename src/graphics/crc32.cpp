// CRC-32/BZIP2 with a 256-entry table built from the polynomial at compile time.
#include "graphics/crc32.h"

#include <array>

namespace rubello {

namespace {

constexpr uint32_t Polynomial = 0x04C11DB7;

// Entry i is what eight shift-and-divide steps leave of byte i placed in the top eight bits, so
// one lookup advances the register by a whole byte.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 0x80000000u) ? (value << 1) ^ Polynomial : value << 1;
        }
        table[i] = value;
    }
    return table;
}

constexpr auto CrcTable = MakeCrcTable();

}  // namespace

uint32_t Crc32(const uint8_t* bytes, size_t length) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < length; ++i) {
        // The top byte of the register, mixed with the next input byte, picks the entry; the lower
        // three bytes shift up to meet it.
        crc = (crc << 8) ^ CrcTable[(crc >> 24) ^ bytes[i]];
    }
    return ~crc;
}

}  // namespace rubello
