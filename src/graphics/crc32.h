// CRC-32 of the options file container.
#pragma once

#include <cstddef>
#include <cstdint>

namespace rubello {

// CRC-32 with the polynomial 0x04C11DB7 taken most significant bit first (not reflected),
// starting from 0xFFFFFFFF and complemented at the end (CRC-32/BZIP2). The CRC of nothing is 0.
uint32_t Crc32(const uint8_t* bytes, size_t length);

}  // namespace rubello
