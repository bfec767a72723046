// Small wave files written for the audio tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "temp_folder.h"

namespace rubello::testing {

// A canonical 44-byte-header PCM wave of `ms` milliseconds, 16-bit mono at 8000 Hz (16000 bytes
// a second). `claimedSize` overrides the data size written at offset 40.
inline std::vector<uint8_t> MakeWave(int ms, int64_t claimedSize = -1) {
    uint32_t dataSize = static_cast<uint32_t>(ms) * 16;
    std::vector<uint8_t> bytes(44 + dataSize);
    auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&bytes[at], &v, 2); };
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
    std::memcpy(&bytes[0], "RIFF", 4);
    put32(4, 36 + dataSize);
    std::memcpy(&bytes[8], "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, 1);
    put32(24, 8000);
    put32(28, 16000);
    put16(32, 2);
    put16(34, 16);
    std::memcpy(&bytes[36], "data", 4);
    put32(40, claimedSize >= 0 ? static_cast<uint32_t>(claimedSize) : dataSize);
    for (uint32_t i = 0; i < dataSize / 2; ++i) put16(44 + i * 2, static_cast<uint16_t>((i % 40 < 20) ? 8000 : -8000));
    return bytes;
}

}  // namespace rubello::testing
