// Canonical 16-bit PCM wave files: the 44-byte header the effect player relies on.
#pragma once

#include <cstdint>
#include <vector>

namespace rubello::assetgen {

inline constexpr int WavHeaderSize = 44;

// Mono samples in -1..1 (clamped) as a wave file image: "RIFF" header, a 16-byte "fmt "
// record at byte 20 (PCM, 1 channel, the rate, 16 bits) and the "data" size at byte 40.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);

}  // namespace rubello::assetgen
